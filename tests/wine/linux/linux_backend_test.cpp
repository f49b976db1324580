// The Linux backend of the simulator process service against the stand-in OMSI.exe under Wine.
#include <gtest/gtest.h>

#include <chrono>

#include "wine/linux/stand_in_under_wine.h"
#include "wine/simulator_process_contract.h"

namespace kandrel {

// GoogleTest looks the suite up in the namespace that defines it.
namespace testing {
INSTANTIATE_TYPED_TEST_SUITE_P(LinuxBackendUnderWine, SimulatorProcessContract, StandInUnderWine);
}  // namespace testing

namespace {

using testing::SimulatorProcessContract;
using testing::StandInUnderWine;

class LinuxBackendUnderWineTest : public SimulatorProcessContract<StandInUnderWine> {};

// The end is sent, not waited for.
TEST_F(LinuxBackendUnderWineTest, KillEndsARunningSimulator) {
  StandInUnderWine standIn;
  processes->killSimulator();
  EXPECT_TRUE(standIn.waitForExit(std::chrono::seconds(10)));
  EXPECT_EQ(processes->findSimulator(), std::nullopt);
}

}  // namespace
}  // namespace kandrel
