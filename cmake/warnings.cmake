# Warnings for every target of the project (not for third-party code), for
# its C++ only: windres takes none of them.
function(quorvane_warnings target)
  set(warnings
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-qual -Wformat=2 -Wimplicit-fallthrough
    # Designated initializers leave fields at their defaults on purpose.
    -Wno-missing-field-initializers
    # A switch over a request of the program names every case and has no
    # default: a case added to the request must not build until each
    # system handles it, with or without QUORVANE_WERROR.
    -Werror=switch)
  if(QUORVANE_WERROR)
    list(APPEND warnings -Werror)
  endif()
  target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${warnings}>")
endfunction()
