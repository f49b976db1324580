/*
 * Checks how the timetable window finds, loads and displays the picture whose name the plugin
 * reports. The tests put pictures in the Texture folder, set the name in the engine's store and
 * then show the window or call loadTimetableImage(), since setting the name alone does not load
 * anything. The size of the displayed pixmap tells which picture is shown and at which zoom, and
 * the recorded messages tell what the driver was told when loading failed.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "ui/panel_fixture.h"
#include "ui/timetable_window.h"

namespace kandrel {
namespace {

// The smallest GIF there is: one white pixel (Qt reads GIF but does not write it).
constexpr std::string_view kOnePixelGif{
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
    43};

class TimetableWindowTest : public testing::PanelFixture {
 protected:
  void SetUp() override {
    // The folder has to exist before a picture is saved, because QImage::save does not create
    // directories.
    std::filesystem::create_directories(folder.file("Texture"));
    start();
  }

  TimetableWindow& viewer() { return *set().timetable; }
  QSize shownSize() { return testing::control<QLabel>(&viewer(), "picture")->pixmap().size(); }
  void reportTexture(std::string_view name) { engine->store.set(slot::timetableTexture, name); }

  void savePicture(const std::string& name, QSize size, const char* format) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // A failed ASSERT leaves only this helper; the calling test goes on, with the failure recorded
    // under the picture's name.
    ASSERT_TRUE(
        picture.save(QString::fromStdString(folder.file("Texture/" + name).string()), format))
        << name;
  }
};

TEST_F(TimetableWindowTest, BeforeThePluginNamedAPictureTheDriverIsTold) {
  viewer().show();
  ASSERT_EQ(ui.messages().size(), 1u);
  const std::string message = ui.messages()[0];
  // rfind with start position 0 can match only at the front, so this checks that the message
  // begins with the folder's path.
  EXPECT_EQ(message.rfind(folder.file("Texture").string(), 0), 0u) << message;
  EXPECT_NE(message.find(" does not exist!\n\nYou haven't set your timetable yet!"),
            std::string::npos);
  EXPECT_TRUE(viewer().isVisible());
  EXPECT_TRUE(testing::control<QLabel>(&viewer(), "picture")->pixmap().isNull());

  minimiseAndRestore(viewer());
  EXPECT_EQ(ui.messages().size(), 1u) << "a restore is not a showing";
}

TEST_F(TimetableWindowTest, ReadsEveryPictureFormatByItsExtension) {
  struct Case {
    std::string name;
    const char* format;
    QSize size;
  };
  // No two sizes are equal, so a picture left over from the previous round cannot pass for the
  // next one.
  const Case cases[] = {{"plan.bmp", "BMP", {30, 20}},  {"plan.png", "PNG", {31, 21}},
                        {"plan.jpg", "JPEG", {32, 22}}, {"plan.jpeg", "JPEG", {33, 23}},
                        {"plan.tif", "TIFF", {34, 24}}, {"plan.tiff", "TIFF", {35, 25}}};
  for (const auto& picture : cases) savePicture(picture.name, picture.size, picture.format);
  folder.write("Texture/plan.gif", kOnePixelGif);

  for (const auto& picture : cases) {
    reportTexture(picture.name);
    viewer().loadTimetableImage();
    EXPECT_EQ(shownSize(), picture.size) << picture.name;
  }
  reportTexture("plan.gif");
  viewer().loadTimetableImage();
  EXPECT_EQ(shownSize(), QSize(1, 1));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TimetableWindowTest, ANewNameShowsAtTheNextOpening) {
  savePicture("alt.png", {40, 30}, "PNG");
  savePicture("neu.png", {50, 30}, "PNG");
  reportTexture("alt.png");
  viewer().show();
  EXPECT_EQ(shownSize(), QSize(40, 30));
  // Showing a window that is already visible is no new opening, so it is hidden before the second
  // name is tried.
  viewer().hide();
  reportTexture("neu.png");
  viewer().show();
  EXPECT_EQ(shownSize(), QSize(50, 30));
}

TEST_F(TimetableWindowTest, MissingOrUnreadablePicturesKeepThePreviousOne) {
  savePicture("plan.png", {40, 30}, "PNG");
  folder.write("Texture/kaputt.png", "no picture");
  folder.write("geheim.png", "");
  reportTexture("plan.png");
  viewer().loadTimetableImage();

  reportTexture("kaputt.png");
  viewer().loadTimetableImage();
  // This file does exist, one level above Texture, yet the driver is told that it does not: a name
  // that points out of the folder finds no picture.
  reportTexture("..\\geheim.png");
  viewer().loadTimetableImage();
  reportTexture("weg.png");
  viewer().loadTimetableImage();

  EXPECT_EQ(shownSize(), QSize(40, 30));
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(ui.messages()[0],
            folder.file("Texture/kaputt.png").string() + " is no picture that can be shown!");
  EXPECT_NE(ui.messages()[1].find("geheim.png does not exist!"), std::string::npos);
  EXPECT_NE(ui.messages()[2].find("weg.png does not exist!"), std::string::npos);
  EXPECT_FALSE(viewer().isVisible()) << "reloading does not show the window";
}

TEST_F(TimetableWindowTest, ALargePictureScrollsZoomsAndFits) {
  // The picture is exactly twice the window's 1025 x 732, so at its own size at least 1025 pixels
  // across and 732 down are left to scroll, just above the limits checked below.
  savePicture("gross.png", QSize(2050, 1464), "PNG");
  reportTexture("gross.png");
  viewer().show();
  ASSERT_EQ(shownSize(), QSize(2050, 1464)) << "its own size first";
  QScrollBar& across =
      *testing::control<QScrollArea>(&viewer(), "scrollArea")->horizontalScrollBar();
  QScrollBar& down = *testing::control<QScrollArea>(&viewer(), "scrollArea")->verticalScrollBar();
  EXPECT_EQ(across.value(), 0);
  EXPECT_GT(across.maximum(), 1000) << "the rest of the picture is reached by scrolling";
  EXPECT_GT(down.maximum(), 700);

  QWidget& view = *testing::control<QScrollArea>(&viewer(), "scrollArea")->viewport();
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(500, 400));
  // A move changes no button, so the first button argument is NoButton and the second names the
  // one held down. Going from (500, 400) to (300, 250) pulls the picture 200 left and 150 up,
  // which raises the scroll bars by the same amounts.
  QMouseEvent move(QEvent::MouseMove, QPointF(300, 250), view.mapToGlobal(QPointF(300, 250)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(300, 250));
  EXPECT_EQ(across.value(), 200) << "dragging moves the picture with the mouse";
  EXPECT_EQ(down.value(), 150);

  QTest::keyClick(&viewer(), Qt::Key_F);
  const QSize fitted = shownSize();
  EXPECT_LE(fitted.width(), view.width());
  EXPECT_LE(fitted.height(), view.height());
  // Fitting keeps the proportions, so one side may stay shorter than the view, but the other has
  // to fill it.
  EXPECT_TRUE(fitted.width() == view.width() || fitted.height() == view.height());

  QTest::keyClick(&viewer(), Qt::Key_Plus);
  EXPECT_GT(shownSize().width(), fitted.width());
  QTest::keyClick(&viewer(), Qt::Key_0);
  EXPECT_EQ(shownSize(), QSize(2050, 1464));

  // An angle of -120 is one wheel notch towards the user. Key 0 has just restored the full size,
  // so one step of 1.25 gives 2050 / 1.25 = 1640, with one pixel allowed for rounding.
  QWheelEvent wheel(QPointF(100, 100), view.mapToGlobal(QPointF(100, 100)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &wheel);
  EXPECT_NEAR(shownSize().width(), 1640, 1) << "the wheel zooms out a step";
}

TEST_F(TimetableWindowTest, AnOrdinaryWindowInTheScreenCentre) {
  EXPECT_EQ(viewer().size(), QSize(1025, 732));
  // On a 1920 x 1080 screen the whole-number division gives (447, 174).
  EXPECT_EQ(viewer().pos(), QPoint((1920 - 1025) / 2, (1080 - 732) / 2));
  EXPECT_FALSE(viewer().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(viewer().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_DOUBLE_EQ(viewer().windowOpacity(), 1.0);
}

}  // namespace
}  // namespace kandrel
