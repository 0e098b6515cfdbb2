// The window tests at the screen's own pixel ratio: four offscreen screens side by side, of
// ratios 1, 1.25, 1.5 and 2, as a desktop with screens of several densities has them. A
// test puts the window on the screen of the ratio it wants, as a user drags it there.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir folder;
    const QString screens = folder.path() + "/screens.json";
    QFile file(screens);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    QByteArray list;
    const char* ratios[] = {"1", "1.25", "1.5", "2"};
    for (int i = 0; i < 4; ++i) {
        list += (i ? ",\n" : "") + QByteArray("{\"name\": \"ratio") + ratios[i] +
                "\", \"x\": " + QByteArray::number(4000 * i) + ", \"y\": 0, \"width\": 2400, \"height\": 1600, " +
                "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": " + ratios[i] + "}";
    }
    file.write("{\"screens\": [\n" + list + "\n]}\n");
    file.close();
    // Qt's own platform setting, for this process: the offscreen platform with those screens.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
