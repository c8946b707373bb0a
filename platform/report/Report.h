#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/Template.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace report {

// Rows the program feeds: the report starts the set with onFirst, asks onCheckEof before every row and
// moves on with onNext. A set without an end-of-data handler has no rows.
class UserDataSet {
public:
    explicit UserDataSet(const QString& name) : name_(name) {}
    QString name() const { return name_; }

    std::function<void()> onFirst;
    std::function<void()> onNext;
    std::function<void(bool& eof)> onCheckEof;

private:
    QString name_;
};

enum class PreviewButton { Zoom = 1, Load = 2, Save = 4, Print = 8, Find = 16, Help = 32, Exit = 64 };
Q_DECLARE_FLAGS(PreviewButtons, PreviewButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(PreviewButtons)

// One report: a loaded template, the data sets its bands may name, and the program's two events.
class Report {
public:
    // Names that get-value receives with a value already filled in; any other name starts empty and
    // prints empty unless the handler answers it.
    static inline const QString pageNumberName = QStringLiteral("PAGE#");
    static inline const QString totalPagesName = QStringLiteral("TOTALPAGES");

    // Data sets must be added before the template that names them is loaded; the caller keeps them.
    void addDataSet(UserDataSet& dataSet);
    // Reads and checks the template; throws ReportError and keeps the previous template when it fails.
    void loadFromFile(const QString& fileName);
    bool isLoaded() const { return loaded_; }
    const Template& reportTemplate() const { return template_; }
    // For translating the memo texts of the loaded template.
    Template& reportTemplate() { return template_; }

    // Before any band of a page, with the page's number from 1.
    std::function<void(int pageNumber)> onBeginPage;
    // For every [NAME] of a band being printed; value holds what the engine passes and is what prints.
    std::function<void(const QString& name, QString& value)> onGetValue;

    // The page being prepared, from 1.
    int pageNumber() const { return pageNumber_; }

    // The pages of the report, without any window. Throws ReportError when no template is loaded or a
    // data set or an event fails.
    PreparedReport prepare();
    // Prepares the report and shows the preview; a failed preparation is reported and shows no preview
    // (false). A modal preview returns when it is closed; another stays open beside the program's
    // windows, holding its own pages, and goes when it is closed.
    bool showReport(QWidget* parent = nullptr);
    bool modalPreview = true;

    // The preview window's caption (its default text when empty) and its buttons.
    QString title;
    PreviewButtons previewButtons = {PreviewButton::Zoom, PreviewButton::Print, PreviewButton::Find,
                                     PreviewButton::Exit};

private:
    friend class Preparer;

    Template template_;
    bool loaded_ = false;
    QList<UserDataSet*> dataSets_;
    int pageNumber_ = 0;
    int totalPages_ = 0;
};

} // namespace report
