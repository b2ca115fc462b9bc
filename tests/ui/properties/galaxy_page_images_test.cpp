// Pictures of the page to look at (scripts/window_pictures.sh): with ORV_WRITE_WINDOW_IMAGES naming
// a folder, the page of a factory type of each style and each extras frame, and the copy frame, are
// written there.
#include <QDir>
#include <QPixmap>
#include <cstdlib>

#include "galaxy_page_fixture.h"

namespace orv::ui::properties::testing {
namespace {

class GalaxyPageImagesTest : public GalaxyPageTest {};

TEST_F(GalaxyPageImagesTest, WindowPicturesOfEveryStyleAndExtrasFrame) {
    const char* folder = std::getenv("ORV_WRITE_WINDOW_IMAGES");
    if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "ORV_WRITE_WINDOW_IMAGES not set";
    QDir().mkpath(folder);
    const auto write = [folder](QWidget* widget, const QString& name) {
        EXPECT_TRUE(widget->grab().save(QDir(folder).filePath(name)));
    };
    loadFactorySet(0);
    window.show();
    for (int style = 0; style < 10; ++style) {
        int shown = -1;
        for (int t = 0; t < settings::kUserGalaxyTypes && shown < 0; ++t)
            if (type(t).GalStyle == style) shown = t;
        ASSERT_GE(shown, 0) << style;
        enter(shown);
        list("cboGalaxExtras")->setCurrentIndex(0);
        write(page.Page(), QStringLiteral("galaxy-page-style%1.png").arg(style));
        if (style == 0) {
            for (int frame = 1; frame < 3; ++frame) {
                list("cboGalaxExtras")->setCurrentIndex(frame);
                write(page.Page(), QStringLiteral("galaxy-page-extras%1.png").arg(frame));
            }
        }
    }
    enter(0);
    list("cboGalaxExtras")->setCurrentIndex(0);
    list("cboGalTheme")->setCurrentIndex(26);
    write(page.Page(), QStringLiteral("galaxy-page-theme26.png"));
    list("cboPropCopyList")->setCurrentIndex(42);
    write(page.CopyFrame(), QStringLiteral("galaxy-page-copy.png"));
}

}  // namespace
}  // namespace orv::ui::properties::testing
