/*
 * Runs the archive window: it shows the archive found in the folder named in aDir and creates,
 * relabels or deletes one there. ShowArchiveInfo is the centre of it. It runs when the window is
 * shown, when the folder changes and after creating or deleting, and it enables the controls of
 * the found archive only when a description can be read. The handlers that write to the folder
 * first pass it through FolderAllowed. Both methods call RecoverArchiveSwap, so that an
 * interrupted operation is finished before the folder's contents are relied on.
 */
#include "core/uArchiwum.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/TableSwap.h"
#include "platform/os/Clock.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/Host.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfArchiwum* fArchiwum = nullptr;

namespace {

constexpr quint32 DisabledFieldColor = 12303291;
constexpr quint32 FieldColor = 0xFFFFFF;
// Given to both name fields and applied again with left() when the description is written.
constexpr int ArchiveNameLength = 100;

ui::MaskedDateEdit* newDateField(QWidget* Parent, const QString& Name) {
    auto* field = new ui::MaskedDateEdit(Parent);
    field->setObjectName(Name);
    // The sample is one digit longer than a DD-MM-RRRR date, which leaves some room beside the
    // text.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 14);
    return field;
}

ui::DateTextPicker* newPicker(QWidget* Parent, const QString& Name, ui::MaskedDateEdit* Field) {
    auto* picker = new ui::DateTextPicker(Parent);
    picker->setObjectName(Name);
    // The picker is tied to its field here; setDateFromEdit later takes the date from that field's
    // text.
    picker->setEdit(Field);
    picker->setToolTip(QStringLiteral("Wybierz datę z kalendarza"));
    return picker;
}

// The name and date rows of one group, then its buttons.
void layOutGroup(QGroupBox* Group, const QString& Prefix, QLineEdit* Name, ui::MaskedDateEdit* Date,
                 ui::DateTextPicker* Picker, const QList<ui::SpeedButton*>& Buttons) {
    // The grid has five columns. The name and the button row span across them, while the last
    // column takes the spare width, so the date, its picker and the format hint stay together on
    // the left.
    auto* grid = new QGridLayout(Group);
    grid->addWidget(ui::namedLabel(Group, Prefix + QStringLiteral("LNazwa"), QStringLiteral("Nazwa")), 0, 0);
    grid->addWidget(Name, 0, 1, 1, 4);
    grid->addWidget(ui::namedLabel(Group, Prefix + QStringLiteral("LData"), QStringLiteral("Data")), 1, 0);
    grid->addWidget(Date, 1, 1);
    grid->addWidget(Picker, 1, 2);
    grid->addWidget(ui::namedLabel(Group, Prefix + QStringLiteral("LFormat"), QStringLiteral("DD-MM-RRRR")),
                    1, 3);
    grid->setColumnStretch(4, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (ui::SpeedButton* button : Buttons) {
        button->setFixedHeight(30);
        button->setMinimumWidth(button->sizeHint().width() + 12);
        row->addWidget(button);
    }
    grid->addLayout(row, 2, 0, 1, 5);
}

} // namespace

TfArchiwum::TfArchiwum()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      systemOp(new TFileOperation(this)), deleteFileOP(new TFileOperation(this)) {
    setObjectName(QStringLiteral("fArchiwum"));
    setWindowTitle(QStringLiteral("Praca z Archiwum"));
    ui::setBackgroundColor(*this, ui::DialogColor);
    systemOp->setObjectName(QStringLiteral("systemOp"));
    deleteFileOP->setObjectName(QStringLiteral("deleteFileOP"));
    deleteFileOP->Mode = TFileMode::foDelete;
    // Operations works with the operation set last. systemOp is the resting choice; usunClick
    // switches to deleteFileOP and then puts systemOp back.
    Operations.SetOperation(systemOp);

    aDir = ui::namedLineEdit(this, QStringLiteral("aDir"));
    aDir->setMinimumWidth(420);
    aDrive = ui::namedSpeedButton(this, QStringLiteral("aDrive"), QStringLiteral("..."),
                                  QStringLiteral("Odszukaj miejsce położenia archiwum"));
    aDrive->setFixedSize(30, 26);
    SpeedButton6 =
        ui::namedSpeedButton(this, QStringLiteral("SpeedButton6"),
                             QStringLiteral("&Stwórz nowy podkatalog  w wybranej lokalizacji    "));
    SpeedButton6->setFixedHeight(30);

    GroupBox1 = new QGroupBox(QStringLiteral(" Znalezione archiwum "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    oNazwa = ui::namedLineEdit(GroupBox1, QStringLiteral("oNazwa"), ArchiveNameLength);
    oData = newDateField(GroupBox1, QStringLiteral("oData"));
    oDTPdata = newPicker(GroupBox1, QStringLiteral("oDTPdata"), oData);
    zapisz =
        ui::namedSpeedButton(GroupBox1, QStringLiteral("zapisz"), QStringLiteral("&Zapisz zmiany opisu"));
    odtworz = ui::namedSpeedButton(GroupBox1, QStringLiteral("odtworz"),
                                   QStringLiteral("&Odtwórz dane z archiwum"));
    usun = ui::namedSpeedButton(GroupBox1, QStringLiteral("usun"), QStringLiteral("&Usuń archiwum"));
    layOutGroup(GroupBox1, QStringLiteral("o"), oNazwa, oData, oDTPdata, {zapisz, odtworz, usun});

    GroupBox2 = new QGroupBox(QStringLiteral(" Stwórz nowe archiwum "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    nNazwa = ui::namedLineEdit(GroupBox2, QStringLiteral("nNazwa"), ArchiveNameLength);
    nData = newDateField(GroupBox2, QStringLiteral("nData"));
    nDTPdata = newPicker(GroupBox2, QStringLiteral("nDTPdata"), nData);
    stworz =
        ui::namedSpeedButton(GroupBox2, QStringLiteral("stworz"), QStringLiteral("Stwórz nowe &archiwum"));
    layOutGroup(GroupBox2, QStringLiteral("n"), nNazwa, nData, nDTPdata, {stworz});

    SpeedButton2 =
        ui::namedSpeedButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("Zamknij to okno"));
    SpeedButton2->setFixedSize(130, 30);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    auto* folderRow = new QHBoxLayout;
    QLabel* folderLabel =
        ui::namedLabel(this, QStringLiteral("LKatalog"), QStringLiteral("Katalog archiwum"));
    folderLabel->setBuddy(aDir);
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(aDir, 1);
    folderRow->addWidget(aDrive);
    layout->addLayout(folderRow);
    auto* subfolderRow = new QHBoxLayout;
    subfolderRow->addStretch(1);
    subfolderRow->addWidget(SpeedButton6);
    layout->addLayout(subfolderRow);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(SpeedButton2);
    layout->addLayout(closeRow);

    aDir->setText(QDir::homePath());
    // editingFinished comes on Enter or loss of focus, so the folder is not examined at every
    // keystroke. Setting the text from code does not raise it, which is why the handlers that fill
    // aDir call aDirChange themselves.
    connect(aDir, &QLineEdit::editingFinished, this, &TfArchiwum::aDirChange);
    connect(aDrive, &QAbstractButton::clicked, this, &TfArchiwum::aDriveClick);
    connect(SpeedButton6, &QAbstractButton::clicked, this, &TfArchiwum::SpeedButton6Click);
    connect(stworz, &QAbstractButton::clicked, this, &TfArchiwum::stworzClick);
    connect(zapisz, &QAbstractButton::clicked, this, &TfArchiwum::zapiszClick);
    connect(usun, &QAbstractButton::clicked, this, &TfArchiwum::usunClick);
    connect(odtworz, &QAbstractButton::clicked, this, &TfArchiwum::odtworzClick);
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TfArchiwum::SpeedButton2Click);
}

// The fields are refilled at every showing, not once in the constructor, so the date offered and
// the archive shown are current.
void TfArchiwum::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::centreOnScreen(*this);
    FormShow();
}

// The new archive starts without a name and with today's date. The picker is set after the text
// because it reads it. aDir is left alone, so the folder chosen earlier remains.
void TfArchiwum::FormShow() {
    nNazwa->clear();
    nData->setText(os::today().toString(DateFormatText));
    nDTPdata->setDateFromEdit();
    ShowArchiveInfo();
}

// Each action reads the field anew, so a folder that was typed but has not yet raised
// editingFinished counts as well.
QString TfArchiwum::ArchiveFolder() const {
    return StripTrailingBackslash(aDir->text().trimmed());
}

void TfArchiwum::aDirChange() {
    ShowArchiveInfo();
}

void TfArchiwum::aDriveClick() {
    const QString chosen = ui::host().existingDirectory(
        this, Translate(QStringLiteral("Odszukaj miejsce położenia archiwum")), ArchiveFolder());
    // An empty result means that no folder was chosen; aDir and the archive shown stay as they
    // are.
    if (chosen.isEmpty())
        return;
    aDir->setText(QDir::cleanPath(chosen));
    aDirChange();
}

// Starts by emptying and disabling everything about the found archive and enables it again only at
// the end. Each early return therefore leaves the group blank, with nothing to save, restore or
// delete.
void TfArchiwum::ShowArchiveInfo() {
    // The casts give the list elements one common type, without which the braced list would not
    // compile.
    for (QWidget* field : {static_cast<QWidget*>(oNazwa), static_cast<QWidget*>(oData)}) {
        field->setEnabled(false);
        ui::setBackgroundColor(*field, DisabledFieldColor);
    }
    oNazwa->clear();
    oData->setText(EmptyDateText);
    oDTPdata->setDate(os::today());
    for (QWidget* control : {static_cast<QWidget*>(oDTPdata), static_cast<QWidget*>(zapisz),
                             static_cast<QWidget*>(odtworz), static_cast<QWidget*>(usun)})
        control->setEnabled(false);

    const QString folder = ArchiveFolder();
    // Recovery precedes the read, so the description is not taken from a half-finished swap. When
    // it fails, the user has already been told and the group stays disabled.
    if (!RecoverArchiveSwap(folder))
        return;
    TarchiveRecord record;
    // Any result other than Read counts as no archive and brings no message, since an ordinary
    // folder is a normal choice here.
    if (ReadArchiveRecord(folder + QLatin1Char('/') + ArchiveDescriptionFile, record) !=
        TarchiveDescription::Read)
        return;
    oNazwa->setText(record.Name);
    // The stored date goes through its integer form to be rewritten in the field's format. Zero
    // stands for no date, and a text that is still not valid afterwards is replaced by the empty
    // date, so a bad date does not keep the archive from being shown.
    const int date = DateTextToInt(record.Date, true);
    oData->setText(date == 0 ? EmptyDateText : DateIntToText(date, true));
    if (!IsValidDateText(oData->text()))
        oData->setText(EmptyDateText);
    // Must follow the corrections above, because the picker takes its date from the final text of
    // the field.
    oDTPdata->setDateFromEdit();
    for (QWidget* field : {static_cast<QWidget*>(oNazwa), static_cast<QWidget*>(oData)}) {
        field->setEnabled(true);
        ui::setBackgroundColor(*field, FieldColor);
    }
    for (QWidget* control : {static_cast<QWidget*>(oDTPdata), static_cast<QWidget*>(zapisz),
                             static_cast<QWidget*>(odtworz), static_cast<QWidget*>(usun)})
        control->setEnabled(true);
}

void TfArchiwum::SpeedButton6Click() {
    // Today's date is offered as the name with the year first, so folders named this way sort by
    // date.
    if (!promptForm->Execute(Translate(QStringLiteral("Wprowadź nazwę podkatalogu")),
                             Translate(QStringLiteral("Nazwa podkatalogu")),
                             os::today().toString(QStringLiteral("yyyy-MM-dd"))))
        return;
    const QString name = promptForm->wynik->text().trimmed();
    // The name must be a single path part, so that the new folder lies directly under the current
    // one.
    if (!IsPlainFileName(name)) {
        Tell(QStringLiteral("Uwaga"), QStringLiteral("Nazwa podkatalogu nie może zawierać znaków / ani \\."));
        return;
    }
    const QString folder = ArchiveFolder() + QLatin1Char('/') + name;
    // mkpath also succeeds when the folder already exists, so entering the name of an existing
    // subfolder simply selects it. On failure aDir keeps the old folder.
    if (!QDir().mkpath(folder))
        return;
    aDir->setText(folder);
    aDirChange();
}

// The date is optional: the empty mask passes as valid. Any other text must be a real date;
// otherwise the user is told and the focus goes to the field to be corrected.
bool TfArchiwum::CheckDate(ui::MaskedDateEdit* Field) {
    if (Field->text() == EmptyDateText || IsValidDateText(Field->text()))
        return true;
    Tell(QStringLiteral("Uwaga"), QStringLiteral("Niepoprawny format daty archiwum. Popraw pole"));
    Field->setFocus();
    return false;
}

// Accepts an existing folder outside the company's own. Recovery comes last because it may change
// files, so here it runs only on a folder that passed the other tests. Each refusal has told the
// user why, so callers just return.
bool TfArchiwum::FolderAllowed(const QString& Folder) {
    const QFileInfo chosen(Folder);
    if (Folder.isEmpty() || !chosen.isDir()) {
        Tell(QStringLiteral("Uwaga"), QStringLiteral("Wskazany katalog archiwum nie istnieje."));
        return false;
    }
    // Both paths are canonical, so a link or ".." cannot disguise the company folder. With the
    // company in /data/firm, /data/firm/old is refused, while /data/firm2 passes thanks to the
    // added slash. An empty company path skips the test, since every absolute path starts with a
    // bare slash.
    const QString company = QFileInfo(myDataBase->CompanyDatabasePath).canonicalFilePath();
    const QString folder = chosen.canonicalFilePath();
    if (!company.isEmpty() && (folder == company || folder.startsWith(company + QLatin1Char('/')))) {
        Tell(QStringLiteral("Uwaga"),
             QStringLiteral("Archiwum nie może leżeć w katalogu firmy ani w żadnym jego "
                            "podkatalogu. Wskaż inny katalog."));
        return false;
    }
    return RecoverArchiveSwap(Folder);
}

// Turns the engine's exception into a message and false, so callers need no handler of their own
// and must stop when it returns false.
bool TfArchiwum::RecoverArchiveSwap(const QString& Folder) {
    try {
        RecoverTableSwap(Folder, engine::TableSwap::WorkFolder::Inside, ArchiveFiles());
        return true;
    } catch (const engine::EngineError& e) {
        infoForm->ShowInfo(Translate(QStringLiteral("Błąd")),
                           Translate(QStringLiteral("Nie udało się dokończyć przerwanej operacji na "
                                                    "archiwum w tym katalogu.")) +
                               QStringLiteral("\r") + e.message());
        return false;
    }
}

// All refusals, and the question about replacing, come before WriteArchive, so a declined click
// leaves the existing archive in place.
void TfArchiwum::stworzClick() {
    if (!CheckDate(nData))
        return;
    // Taken once for the whole click, so the checks, the question and the writing all concern the
    // same folder.
    const QString folder = ArchiveFolder();
    if (!FolderAllowed(folder))
        return;
    const QString description = folder + QLatin1Char('/') + ArchiveDescriptionFile;
    // Tables without a description are some company's own, which an archive must not overwrite.
    if (!QFileInfo::exists(description))
        for (const QString& table : TableNames)
            if (QFileInfo::exists(folder + QLatin1Char('/') + table)) {
                Tell(QStringLiteral("Uwaga"),
                     QStringLiteral("We wskazanym katalogu znajdują się tabele bazy danych, "
                                    "które nie są archiwum. Wskaż inny katalog."));
                return;
            }
    // The description file is what marks a folder as an archive. Without it, and with no tables
    // found above, writing starts without a question.
    if (QFileInfo::exists(description) &&
        !questionForm->Ask(
            Translate(QStringLiteral("Pytanie")),
            Translate(QStringLiteral("We wskazanym katalogu istnieje już archiwum. Czy zastąpić "
                                     "znalezione archiwum?"))))
        return;
    QString reason;
    // The name is cut to the length of its field and the date to ten characters, the length of
    // DD-MM-RRRR. WriteArchive may leave reason empty; the message then has only its first
    // sentence.
    if (!WriteArchive(folder, {nNazwa->text().left(ArchiveNameLength), nData->text().left(10)}, reason)) {
        infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                           Translate(QStringLiteral("Nie udało się stworzyć archiwum")) +
                               (reason.isEmpty() ? QString() : QStringLiteral("\r") + reason));
        // Reads the folder again, so the window shows what it holds after the failed attempt.
        ShowArchiveInfo();
        return;
    }
    Tell(QStringLiteral("Informacja"), QStringLiteral("Archiwum zostało stworzone"));
    ShowArchiveInfo();
    // The entry fields are cleared only after success, so a failed attempt can be repeated without
    // retyping. The date becomes empty here, not today's as in FormShow.
    nNazwa->clear();
    nData->setText(EmptyDateText);
}

// Rewrites only the description; the archived tables are not touched. ShowArchiveInfo enables this
// button once a description has been read. No refresh follows, because the fields already hold
// what was saved.
void TfArchiwum::zapiszClick() {
    if (!CheckDate(oData))
        return;
    const QString folder = ArchiveFolder();
    if (!FolderAllowed(folder))
        return;
    if (!WriteArchiveRecord(folder + QLatin1Char('/') + ArchiveDescriptionFile,
                            {oNazwa->text().left(ArchiveNameLength), oData->text().left(10)})) {
        Tell(QStringLiteral("Błąd"), QStringLiteral("Nie udało się zapisać opisu archiwum."));
        return;
    }
    Tell(QStringLiteral("Informacja"), QStringLiteral("Zmiany w opisie archiwum zapisano."));
}

// The question comes first, and the folder is checked only after consent. FolderAllowed also keeps
// the company's own tables out of reach of the deletion.
void TfArchiwum::usunClick() {
    if (!questionForm->Ask(
            Translate(QStringLiteral("Uwaga")),
            Translate(QStringLiteral("Archiwum zostanie trwale usunięte. Odzyskanie archiwum będzie "
                                     "niemożliwe. Czy kontynuować usuwanie?"))))
        return;
    const QString folder = ArchiveFolder();
    if (!FolderAllowed(folder))
        return;
    // Only a folder whose description reads is an archive; any other tables there are not its to delete.
    TarchiveRecord record;
    // The description is read again at the click, because aDir may have changed since the button
    // was enabled. If it no longer reads, nothing is deleted and the window is refreshed.
    if (ReadArchiveRecord(folder + QLatin1Char('/') + ArchiveDescriptionFile, record) !=
        TarchiveDescription::Read) {
        ShowArchiveInfo();
        return;
    }
    // The description goes first: what a failure leaves behind is then no archive any more.
    Operations.SetOperation(deleteFileOP);
    // The list must start empty, so that it holds only the files of this folder.
    Operations.Clear();
    // Only files that exist and bear the name of the description or of a table are listed. Other
    // files in the folder, and the folder itself, stay.
    for (const QString& file : QStringList{ArchiveDescriptionFile} + TableNames)
        if (QFileInfo::exists(folder + QLatin1Char('/') + file))
            Operations.AddSource(folder + QLatin1Char('/') + file);
    Operations.Run();
    // Puts the resting operation back, so that later work through Operations does not run in
    // delete mode.
    Operations.SetOperation(systemOp);
    // Shows the outcome from the folder itself: once the description is gone, the group is blank
    // and disabled.
    ShowArchiveInfo();
}

void TfArchiwum::SpeedButton2Click() {
    close();
}

// Translates both texts, so callers pass them untranslated. Messages that carry an error text are
// built by their callers instead, because that part is joined on after translation.
void TfArchiwum::Tell(const QString& Caption, const QString& Text) {
    infoForm->ShowInfo(Translate(Caption), Translate(Text));
}
