#include <filesystem>

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace kandrel {
namespace {

// The real program in a program folder of its own: the program folder is the executable's.
TEST(KandrelProgramTest, EndRequestEndsTheProgramCleanly) {
  testing::TempFolder folder;
  const std::filesystem::path program = folder.file("kandrel");
  std::filesystem::copy_file(KANDREL_PROGRAM, program);
  // Present before the start: the first watcher tick finds it once the bar is shown.
  folder.write("beenden.anfrage", "");

  QProcess kandrel;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  kandrel.setProcessEnvironment(environment);
  kandrel.setProcessChannelMode(QProcess::ForwardedChannels);
  kandrel.start(QString::fromStdString(program.string()), {});
  ASSERT_TRUE(kandrel.waitForStarted());

  ASSERT_TRUE(kandrel.waitForFinished(30000)) << "kandrel did not end";
  EXPECT_EQ(kandrel.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(kandrel.exitCode(), 0);
  EXPECT_FALSE(folder.exists("beenden.anfrage"));
}

}  // namespace
}  // namespace kandrel

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
