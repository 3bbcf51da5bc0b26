// Each event has one owner: with every feature installed, creating each of
// the twenty windows assigns no handler twice. Debug builds throw
// HandlerTaken at a second assignment (the sanitizer build runs these tests
// in Debug); other builds cannot tell.

#include <gtest/gtest.h>

#include "main/features.h"
#include "runtime/handler.h"
#include "support/all_windows.h"
#include "support/sim.h"

namespace qv {
namespace {

TEST(Handlers, EveryFeatureInstalledEveryWindowCreatedNoHandlerIsAssignedTwice) {
  test::Sim sim;
  sim.start();
  test::forEachWindow(test::AllWindows{}, [&]<class F>() {
    SCOPED_TRACE(F::kNumber);
    EXPECT_NO_THROW(sim.run([&] { sim.program.form<F>(); }));
  });

#ifdef NDEBUG
  GTEST_SKIP() << "only debug builds catch a handler assigned twice";
#else
  // The check is live: features installed twice take every handler twice.
  test::Sim twice;
  installFeatures(twice.program);
  EXPECT_THROW(twice.start(), HandlerTaken);
#endif
}

}  // namespace
}  // namespace qv
