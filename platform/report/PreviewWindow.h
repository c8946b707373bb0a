#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace report {

class PageView;

// The preview of a prepared report: one page at a time drawn at screen resolution, with zoom, page
// navigation, find, print and, when asked for, save and load of the prepared report and help. It waits
// for the person through the UI host (Report::showReport).
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    enum class Fit { None, WholePage, PageWidth };

    PreviewWindow(PreparedReport report, PreviewButtons buttons, const QString& title,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const PreparedReport& preparedReport() const { return report_; }
    // The page shown, from 1 (0 when the report has none).
    int currentPage() const { return page_; }
    void showPage(int page);
    // Screen pixels per millimetre of paper.
    double pxPerMm() const;
    double zoom() const { return zoom_; }
    Fit fit() const { return fit_; }
    void setZoom(double zoom);
    void setFit(Fit fit);
    // Finds the text of the find field after the marked one, turning to its page; tells the person when
    // there is none.
    void findNext();
    // The text run marked by the last find, or nullptr.
    const TextRun* marked() const;

    void print();
    void save();
    void load();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(const QString& name, const QString& text, const QString& tip = {});
    bool handleKey(QKeyEvent* event);
    void applyZoom();
    void updatePageControls();
    void replaceReport(PreparedReport report);
    void showFirstPage();

    PreparedReport report_;
    int page_ = 0;
    double zoom_ = 1;
    Fit fit_ = Fit::PageWidth;
    // The marked find result: page from 1 and run index; page 0 when nothing is marked.
    int foundPage_ = 0;
    int foundRun_ = -1;

    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QLineEdit* pageField_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QLineEdit* findField_ = nullptr;
};

} // namespace report
