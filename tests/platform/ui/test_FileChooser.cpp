/*
 * Checks how a chosen file name gets its extension. The first test feeds plain strings to the two
 * functions that find the suffix and append it. The second expects the same outcome from a real
 * QFileDialog, driven from inside its modal loop, and from a scripted answer.
 */
#include "platform/ui/DesktopHost.h"
#include "support/ScriptedHost.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The label says .CSV in capitals, so the expected "csv" can come only from the pattern in
// brackets.
const QString Csv = QStringLiteral("Arkusz .CSV (*.csv);;Wszystkie pliki (*)");

} // namespace

TEST(FileChooser, TheFirstFilterGivesTheDefaultExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"Arkusz .CSV (*.csv);;Wszystkie pliki (*)", "csv"},
        {"Plik tekstowy (*.txt)", "txt"},
        {"Raport (*.drp *.frp)", "drp"},
        {"Wszystkie pliki (*);;Arkusz (*.csv)", ""},
        {"Wszystkie pliki (*.*)", ""},
        {"", ""},
    };
    for (const auto& [filter, suffix] : cases)
        EXPECT_EQ(ui::defaultSuffix(QString::fromUtf8(filter)), QString::fromLatin1(suffix)) << filter;

    QTemporaryDir dir;
    // Only the bare "raport" gains ".csv". Any dot in the name, even a trailing one, an existing
    // directory and the empty name of a cancelled chooser come back unchanged.
    const struct {
        QString Typed, Chosen;
    } names[] = {
        {dir.filePath("raport"), dir.filePath("raport.csv")},
        {dir.filePath("raport.txt"), dir.filePath("raport.txt")},
        {dir.filePath("raport."), dir.filePath("raport.")},
        {dir.path(), dir.path()},
        {QString(), QString()},
    };
    for (const auto& n : names)
        EXPECT_EQ(ui::withDefaultSuffix(n.Typed, Csv), n.Chosen) << n.Typed.toStdString();
}

// The desktop chooser: a name typed without an extension is given the default one.
TEST(FileChooser, ATypedNameIsSavedWithTheDefaultExtension) {
    QTemporaryDir dir;
    ui::DesktopHost desktop;
    for (const bool save : {true, false}) {
        // An open dialog takes only an existing file. It is created after the save pass, which
        // therefore meets no overwrite question.
        if (!save)
            QFile(dir.filePath("raport.csv")).open(QIODevice::WriteOnly);
        // The chooser call below blocks, so this is queued first and runs within the dialog's own
        // event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(QStringLiteral("raport"));
            // accept() is protected in QFileDialog, so it is called by name.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        const QString chosen = save
                                   ? desktop.saveFileName(nullptr, QStringLiteral("Zapisz"), dir.path(), Csv)
                                   : desktop.openFileName(nullptr, QStringLiteral("Otwórz"), dir.path(), Csv);
        EXPECT_EQ(chosen, dir.filePath("raport.csv")) << (save ? "save" : "open");
    }
    ui::ScriptedHost scripted;
    scripted.expectSaveFileName(dir.filePath("raport"));
    EXPECT_EQ(scripted.saveFileName(nullptr, {}, {}, Csv), dir.filePath("raport.csv"));
}
