// Where the program finds its themes and manuals, from the build tree and from an installed
// prefix, and how it names itself to the desktop.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/identity.h"
#include "platform/system.h"

namespace {

struct FolderCase {
    const char* name;
    const char* program;               // the program's folder under the case's root
    std::vector<const char*> folders;  // other folders made under the root
    const char* file;                  // a plain file made under the root, or ""
    const char* expected;              // the program's folder for its themes and manuals
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class ProgramFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolder, IsTheDataFolderOnceInstalledAndTheProgramsOwnFolderElsewhere) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const FolderCase& c = GetParam();
    ASSERT_TRUE(QDir(root.path()).mkpath(c.program));
    for (const char* folder : c.folders) ASSERT_TRUE(QDir(root.path()).mkpath(folder));
    if (*c.file) {
        QFile file(root.path() + "/" + c.file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(plat::programFolderFor(root.path() + "/" + c.program, "../share/rimbul"), root.path() + "/" + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ProgramFolder,
    ::testing::Values(
        FolderCase{"BuildTree", "build/window", {"build/window/Themes"}, "", "build/window"},
        FolderCase{"InstalledPrefix", "prefix/bin", {"prefix/share/rimbul/Themes"}, "", "prefix/share/rimbul"},
        FolderCase{"InstalledWithoutThemes", "usr/bin", {"usr/share/rimbul"}, "", "usr/share/rimbul"},
        FolderCase{"AFileIsNoDataFolder", "prefix/bin", {"prefix/share"}, "prefix/share/rimbul", "prefix/bin"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopIdentity, NamesTheDesktopEntryAndSetsTheIconAtEveryStandardSize) {
    plat::setDesktopIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.rimbul.Rimbul");
    const QIcon icon = QGuiApplication::windowIcon();
    ASSERT_FALSE(icon.isNull()) << "the icon pictures are not built into the program";
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    // Transparent corners: a square icon would show a box on every panel.
    const QImage large = icon.pixmap(256, 256).toImage();
    EXPECT_EQ(qAlpha(large.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(large.pixel(128, 128)), 255);
}

}  // namespace
