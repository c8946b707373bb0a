#pragma once

// The archive window: copies the tables of the open company into a folder with a description file,
// and copies such an archive back over the company, re-keyed to the current database password.
// uArchiwum.cpp holds the window and its handlers, uArchiwumSteps.cpp the description file, the copies
// and the restore.

#include "core/uFileOperation.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
namespace ui {
class DateTextPicker;
class MaskedDateEdit;
class SpeedButton;
} // namespace ui

// "archiwum.bak": one record of 112 bytes. The name (up to 100 bytes) and the date text (up to 10) are
// single-byte Windows-1250 text, each after a length byte.
struct TarchiveRecord {
    QString Name;
    QString Date;
};
inline constexpr int ArchiveRecordSize = 112;
inline const QString ArchiveDescriptionFile = QStringLiteral("archiwum.bak");
// What an archive holds, and so what a swap into its folder puts in place: the tables and the description.
QStringList ArchiveFiles();

enum class LayoutVersion;
enum class TarchiveDescription { Missing, Damaged, Read };
// Missing and Damaged leave Record at an empty name and EmptyDateText. Damaged: not exactly one record,
// or a length byte beyond its field.
TarchiveDescription ReadArchiveRecord(const QString& FileName, TarchiveRecord& Record);
// Replaces the file only when the whole record is written.
bool WriteArchiveRecord(const QString& FileName, const TarchiveRecord& Record);
QByteArray ArchiveRecordBytes(const TarchiveRecord& Record);

class TfArchiwum : public QDialog {
    Q_OBJECT
public:
    TfArchiwum();

    QLineEdit* aDir;               // the archive folder
    ui::SpeedButton* aDrive;       // chooses it
    ui::SpeedButton* SpeedButton6; // new sub-folder
    QGroupBox* GroupBox1;          // " Znalezione archiwum "
    QLineEdit* oNazwa;
    ui::MaskedDateEdit* oData;
    ui::DateTextPicker* oDTPdata;
    ui::SpeedButton* zapisz;
    ui::SpeedButton* odtworz;
    ui::SpeedButton* usun;
    QGroupBox* GroupBox2; // " Stwórz nowe archiwum "
    QLineEdit* nNazwa;
    ui::MaskedDateEdit* nData;
    ui::DateTextPicker* nDTPdata;
    ui::SpeedButton* stworz;
    ui::SpeedButton* SpeedButton2; // close

    void FormShow();
    void aDirChange();
    void aDriveClick();
    void SpeedButton6Click();
    void stworzClick();
    void zapiszClick();
    void usunClick();
    void odtworzClick();
    void SpeedButton2Click();

    // The chosen folder, without a trailing "/".
    QString ArchiveFolder() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowArchiveInfo();
    // The refusal of a folder that is the company folder or lies inside it (told to the person); an
    // archive swap into the folder that the program died in is carried through first.
    bool FolderAllowed(const QString& Folder);
    // Finishes what a swap into the archive folder left (a record that cannot be trusted is told and set
    // aside); false, told, when that cannot be done now.
    bool RecoverArchiveSwap(const QString& Folder);
    bool CheckDate(ui::MaskedDateEdit* Field);
    // Puts the company's tables and the description Record into Folder in place of any archive there;
    // false, with that archive untouched, when a step fails.
    bool WriteArchive(const QString& Folder, const TarchiveRecord& Record, QString& Reason);
    // The archive's tables copied, re-keyed when needed and swapped into the company (steps after the
    // questions and the password). Layout is the archive's when it lacks tables younger than it: those come
    // from the templates in the same swap, and the company takes the markers of that layout and is upgraded
    // from it at once, as at a login.
    void RestoreTables(const QString& Folder, const QStringList& Tables, const QString& ArchivePassword,
                       LayoutVersion Layout);
    static void Tell(const QString& Caption, const QString& Text);

    TFileOperation* systemOp;
    TFileOperation* deleteFileOP;
    TFileOperations Operations;
};

extern TfArchiwum* fArchiwum;
