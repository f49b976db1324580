/*
 * Checks what checkProgramFolder does with a writable and with a read-only program folder. The
 * first posts nothing; the second writes a log line and posts one message, which the fake user
 * interface holds until runPosted(). The read-only case needs the right to mount and runs only
 * when its environment variable is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/path_text.h"
#include "context/engine_fixture.h"

namespace kandrel::testing {
namespace {

// applyLanguage needs a target for captions; this one drops them, as only the language matters
// here.
class NoCaptions final : public CaptionTarget {
 public:
  void setCaption(const Caption&, const std::string&) override {}
};

TEST(ProgramFolderCheck, AFolderKandrelCanWriteInIsNoNews) {
  EngineFixture fixture;
  fixture.start().checkProgramFolder();
  EXPECT_TRUE(fixture.ui.postedCount() == 0);
}

// Root writes everywhere, but not on a read-only mount: the test makes one in a mount namespace
// of its own.
TEST(ProgramFolderCheck, AReadOnlyFolderIsToldOnceInTheJobsLanguageWithItsPath) {
  if (!std::getenv("KANDREL_TEST_OWN_MOUNTS")) {
    GTEST_SKIP() << "runs as context.read_only_folder, in a mount namespace of its own";
  }
  EngineFixture fixture;
  // Written before the mount turns read-only. Its "deu" is why the message is expected in German.
  fixture.folder.write("auftragInfos.cfg", "linie.hof\r\ndeu\r\n");
  const std::string folder = fixture.folder.path().string();
  // The folder is first bound onto itself, because the remount can only change a mount that
  // exists; read-only then covers this folder alone.
  ASSERT_EQ(std::system(("mount --bind '" + folder + "' '" + folder + "' && mount -o " +
                         "remount,bind,ro '" + folder + "'")
                            .c_str()),
            0);
  EngineContext& context = fixture.start();
  context.checkProgramFolder();
  EXPECT_TRUE(fixture.log.has("the program folder cannot be written"));
  // The bar takes the job's language before the posted message opens.
  NoCaptions captions;
  context.language.applyLanguage(captions);
  ASSERT_EQ(fixture.ui.postedCount(), 1u);
  fixture.ui.runPosted();
  ASSERT_EQ(fixture.ui.messages().size(), 1u);
  EXPECT_EQ(fixture.ui.messages()[0], context.language.textWith(TextKey::programFolderNotWritable,
                                                                pathText(fixture.folder.path())));
  EXPECT_NE(fixture.ui.messages()[0].find("Kandrel kann nicht in seinen Ordner " + folder),
            std::string::npos)
      << fixture.ui.messages()[0];
  // The engine goes first, as a file it still held open there would keep umount from succeeding.
  fixture.engine.reset();
  EXPECT_EQ(std::system(("umount '" + folder + "'").c_str()), 0);
}

}  // namespace
}  // namespace kandrel::testing
