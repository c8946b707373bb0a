#pragma once

#include "platform/report/Translation.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;
namespace os {
class IniFile;
}
namespace report {
class Report;
}

// The report engine's own texts (text number 53000 + index); an empty entry keeps the engine's text.
using TfrTranslation = report::TranslationTable;

// english.ini in the program-data folder.
QString TranslationFileName();

// Replaces the program's Polish texts from the translation file: messages through Translate, the design
// texts of a form through TranslateForm, report memo texts and the report engine's own texts. Without
// the file every text stays as it is.
class TResourceTranslator {
public:
    explicit TResourceTranslator(const QString& FileName = TranslationFileName());
    ~TResourceTranslator();
    TResourceTranslator(const TResourceTranslator&) = delete;
    TResourceTranslator& operator=(const TResourceTranslator&) = delete;

    // The translation of the first [global] pair whose source equals Text without regard to case;
    // Text itself when there is none.
    QString Translate(const QString& Text) const;
    // The design texts of the form and its controls from the section named by the form's class, each
    // kept when its key is missing.
    void TranslateForm(QWidget& Form);
    // Writes the same keys with the form's current texts into the translation file.
    void DumpForm(QWidget& Form);
    // The [Reports] translation of a report object's memo text (lines joined by CR LF), or the text
    // itself.
    QString TranslateReportText(const QString& MemoText) const;
    // Every memo text of the report's loaded template through TranslateReportText.
    void TranslateReport(report::Report& Report) const;
    void CopyReportStrings(TfrTranslation& Table) const;

private:
    // Case-folded source -> target of the first pair with that source.
    using TextPairs = QHash<QString, QString>;

    void ReadGlobalSection();
    void ReadReportSections();

    QString FileName;
    std::unique_ptr<os::IniFile> LanguageFile;
    TextPairs GlobalPairs;
    TextPairs ReportPairs;
    TfrTranslation ReportTexts;
};

// Owned by the main window; nullptr before it is created and after it is gone.
extern TResourceTranslator* ResourceTranslator;

// Text through the installed translator, unchanged when there is none.
QString Translate(const QString& Text);
