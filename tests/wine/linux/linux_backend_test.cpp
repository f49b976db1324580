// The Linux backend of the simulator process service against the stand-in OMSI.exe under Wine.
#include <gtest/gtest.h>

#include <chrono>

#include "wine/linux/stand_in_under_wine.h"
#include "wine/simulator_process_contract.h"

namespace kandrel {
namespace {

using testing::SimulatorProcessContract;
using testing::StandInUnderWine;

INSTANTIATE_TYPED_TEST_SUITE_P(LinuxBackendUnderWine, SimulatorProcessContract, StandInUnderWine);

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
