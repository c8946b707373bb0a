/*
 * Shows a prepared report one page at a time in a dialog, with buttons and keys to turn, zoom,
 * search, print, save and load. The window holds the state: page_ counts from 1 and is 0 without
 * pages, fit_ and zoom_ set the scale, and foundPage_ with foundRun_ mark the last match. PageView
 * keeps none of it and asks the window each time it paints. Buttons and keys lead to the same few
 * methods, which change the state and then refresh the view and the page controls.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"
#include "platform/report/Texts.h"
#include "platform/ui/Host.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace report {

namespace {

// A zoom of 1 is 100 %. Steps multiply and divide by the same factor, so one in and one out
// returns to the start, unless a limit cut a step short.
constexpr double minZoom = 0.1, maxZoom = 8, zoomStep = 1.25;
// The grey border around the page in the preview, in screen pixels.
constexpr int border = 12;

} // namespace

// The page being previewed, on a grey desk.
class PageView : public QWidget {
public:
    // It starts without a parent; the scroll area takes ownership of it in setWidget.
    explicit PageView(PreviewWindow& window) : QWidget(nullptr), window_(window) {
        setObjectName(QStringLiteral("pageView"));
        setAutoFillBackground(false);
    }
    void updateSize() {
        const Page* p = page();
        const double k = window_.pxPerMm();
        // A sheet 210 mm wide at 96 dpi and zoom 1 is 794 pixels, and the widget with its two
        // borders 818.
        const QSize page = p ? QSizeF(p->size * k).toSize() : QSize(0, 0);
        resize(page + QSize(2 * border, 2 * border));
        // A resize to the same size repaints nothing, yet the page shown may be another one, so
        // the repaint is asked for.
        update();
    }
    // The on-screen rectangle of a box in millimetres of the shown page.
    QRect onScreen(const QRectF& mm) const {
        // Must match the offset and scale that paintEvent draws with, or findNext would scroll to
        // the wrong place.
        const double k = window_.pxPerMm();
        return QRectF(mm.x() * k + border, mm.y() * k + border, mm.width() * k, mm.height() * k)
            .toAlignedRect();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const Page* p = page();
        if (!p)
            return;
        const double k = window_.pxPerMm();
        const QRectF sheet(border, border, p->size.width() * k, p->size.height() * k);
        // The shadow goes first, 3 pixels down and right, so the sheet covers all but its edges.
        painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(sheet, Qt::white);
        // paintPage draws from the painter's origin, so that is moved to the sheet's corner.
        painter.translate(border, border);
        paintPage(painter, window_.preparedReport(), *p, k, window_.marked());
    }

private:
    // Null when the report has no pages. The pointer leads into the window's report, so it is
    // fetched anew for each use and not kept across a load.
    const Page* page() const {
        const int n = window_.currentPage();
        return n > 0 ? &window_.preparedReport().pages[size_t(n - 1)] : nullptr;
    }
    PreviewWindow& window_;
};

PreviewWindow::PreviewWindow(PreparedReport report, PreviewButtons buttons, const QString& title,
                             QWidget* parent)
    : QDialog(parent), report_(std::move(report)) {
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(title.isEmpty() ? text(Text::PreviewCaption) : title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(960, 760);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    bar->setSpacing(2);
    // Returns the button it has put into the bar, so that creating, placing and connecting fit in
    // one statement.
    const auto add = [&](QToolButton* button) {
        bar->addWidget(button);
        return button;
    };
    const auto separator = [&] { bar->addSpacing(10); };

    if (buttons & PreviewButton::Zoom) {
        connect(add(addButton(QStringLiteral("wholePage"), text(Text::WholePage))), &QToolButton::clicked,
                this, [this] { setFit(Fit::WholePage); });
        connect(add(addButton(QStringLiteral("pageWidth"), text(Text::PageWidth))), &QToolButton::clicked,
                this, [this] { setFit(Fit::PageWidth); });
        connect(add(addButton(QStringLiteral("zoom100"), text(Text::Zoom100))), &QToolButton::clicked, this,
                [this] { setZoom(1); });
        connect(add(addButton(QStringLiteral("zoomIn"), QStringLiteral("+"), text(Text::ZoomIn))),
                &QToolButton::clicked, this, [this] { setZoom(zoom_ * zoomStep); });
        connect(add(addButton(QStringLiteral("zoomOut"), QStringLiteral("−"), text(Text::ZoomOut))),
                &QToolButton::clicked, this, [this] { setZoom(zoom_ / zoomStep); });
        separator();
    }
    // The page buttons, field and count do not depend on the flags: updatePageControls uses them
    // without checking that they exist.
    connect(add(addButton(QStringLiteral("firstPage"), QStringLiteral("|◀"), text(Text::FirstPage))),
            &QToolButton::clicked, this, [this] { showPage(1); });
    connect(add(addButton(QStringLiteral("priorPage"), QStringLiteral("◀"), text(Text::PriorPage))),
            &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    pageField_ = new QLineEdit(this);
    pageField_->setObjectName(QStringLiteral("pageNumber"));
    // With a validator Qt signals Return just for acceptable input, so an empty field or 0 does
    // nothing. A number past the last page gets through and is clamped by showPage.
    pageField_->setValidator(new QIntValidator(1, 999999, pageField_));
    pageField_->setFixedWidth(56);
    pageField_->setAlignment(Qt::AlignRight);
    connect(pageField_, &QLineEdit::returnPressed, this, [this] { showPage(pageField_->text().toInt()); });
    bar->addWidget(pageField_);
    pageCount_ = new QLabel(this);
    pageCount_->setObjectName(QStringLiteral("pageCount"));
    bar->addWidget(pageCount_);
    connect(add(addButton(QStringLiteral("nextPage"), QStringLiteral("▶"), text(Text::NextPage))),
            &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(add(addButton(QStringLiteral("lastPage"), QStringLiteral("▶|"), text(Text::LastPage))),
            &QToolButton::clicked, this, [this] { showPage(int(report_.pages.size())); });
    separator();
    // The shortcut and findNext both test findField_, as a window without this button has no field
    // to search from.
    if (buttons & PreviewButton::Find) {
        findField_ = new QLineEdit(this);
        findField_->setObjectName(QStringLiteral("findText"));
        findField_->setPlaceholderText(text(Text::Find));
        findField_->setFixedWidth(160);
        connect(findField_, &QLineEdit::returnPressed, this, &PreviewWindow::findNext);
        bar->addWidget(findField_);
        connect(add(addButton(QStringLiteral("findNext"), text(Text::FindNext))), &QToolButton::clicked, this,
                &PreviewWindow::findNext);
        separator();
    }
    if (buttons & PreviewButton::Print)
        connect(add(addButton(QStringLiteral("print"), text(Text::Print))), &QToolButton::clicked, this,
                &PreviewWindow::print);
    if (buttons & PreviewButton::Save)
        connect(add(addButton(QStringLiteral("save"), text(Text::Save))), &QToolButton::clicked, this,
                &PreviewWindow::save);
    if (buttons & PreviewButton::Load)
        connect(add(addButton(QStringLiteral("load"), text(Text::Load))), &QToolButton::clicked, this,
                &PreviewWindow::load);
    if (buttons & PreviewButton::Help)
        connect(add(addButton(QStringLiteral("help"), text(Text::Help))), &QToolButton::clicked, this,
                [this] {
                    ui::host().message(this, text(Text::Help), text(Text::HelpText),
                                       ui::MessageIcon::Information);
                });
    bar->addStretch(1);
    if (buttons & PreviewButton::Exit)
        connect(add(addButton(QStringLiteral("close"), text(Text::Close))), &QToolButton::clicked, this,
                &QDialog::reject);

    view_ = new PageView(*this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pageScroll"));
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette desk = scroll_->palette();
    desk.setColor(QPalette::Window, QColor(128, 128, 128));
    scroll_->setPalette(desk);
    scroll_->setBackgroundRole(QPalette::Window);
    // Keys arrive at the scroll area, while resizing and the wheel arrive at its viewport, so
    // eventFilter has to watch both.
    scroll_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    // The page keys turn pages from the start; the fields take the focus only when clicked.
    pageField_->setFocusPolicy(Qt::ClickFocus);
    if (findField_)
        findField_->setFocusPolicy(Qt::ClickFocus);
    // Comes last because it touches the page field, the count, the buttons, the view and the
    // scroll area.
    showFirstPage();
}

PreviewWindow::~PreviewWindow() = default;

// The name is what updatePageControls, applyZoom and handleKey find a button by, so a change here
// must be made there too. A button without a tip of its own shows its caption, and none takes the
// focus, which leaves the keys with the page.
QToolButton* PreviewWindow::addButton(const QString& name, const QString& caption, const QString& tip) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(tip.isEmpty() ? caption : tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

double PreviewWindow::pxPerMm() const {
    // At 96 dpi and zoom 1 this is about 3.78 pixels per millimetre.
    return zoom_ * logicalDpiX() / 25.4;
}

void PreviewWindow::showPage(int page) {
    // Also guards the clamp below, whose upper bound must not be less than 1.
    if (report_.pages.empty())
        return;
    // Callers may pass any number: of five pages, 0 shows the first and 9 the last.
    page_ = std::clamp(page, 1, int(report_.pages.size()));
    updatePageControls();
    view_->update();
    scroll_->verticalScrollBar()->setValue(0);
}

// Without pages both page_ and the count are 0, which disables all four buttons.
void PreviewWindow::updatePageControls() {
    pageField_->setText(QString::number(page_));
    pageCount_->setText(text(Text::PageCount).arg(report_.pages.size()));
    const int count = int(report_.pages.size());
    for (const char* name : {"firstPage", "priorPage"})
        findChild<QToolButton*>(QLatin1String(name))->setEnabled(page_ > 1);
    for (const char* name : {"nextPage", "lastPage"})
        findChild<QToolButton*>(QLatin1String(name))->setEnabled(page_ < count);
}

void PreviewWindow::setZoom(double zoom) {
    // A zoom chosen by hand ends the fit; otherwise the next resize of the window would undo it.
    fit_ = Fit::None;
    zoom_ = std::clamp(zoom, minZoom, maxZoom);
    applyZoom();
}

void PreviewWindow::setFit(Fit fit) {
    fit_ = fit;
    applyZoom();
}

// Works out the zoom when a fit is on, then brings the button's caption and the view's size in
// line. Each change of scale ends here.
void PreviewWindow::applyZoom() {
    if (fit_ != Fit::None && !report_.pages.empty()) {
        const QSizeF paper = report_.pages[size_t(std::max(page_, 1) - 1)].size;
        // Besides the borders 4 pixels stay free, so the fitted page does not bring up scroll
        // bars. A viewport 822 wide leaves 794, about 100 % for a 210 mm page at 96 dpi.
        const QSize room = scroll_->viewport()->size() - QSize(2 * border + 4, 2 * border + 4);
        const double perMm = logicalDpiX() / 25.4;
        double zoom = room.width() / (paper.width() * perMm);
        // The smaller of the two ratios lets both sides fit.
        if (fit_ == Fit::WholePage)
            zoom = std::min(zoom, room.height() / (paper.height() * perMm));
        zoom_ = std::clamp(zoom, minZoom, maxZoom);
    }
    // The 100 % button reads the zoom in force; pressing it goes back to 100 %.
    if (auto* actual = findChild<QToolButton*>(QStringLiteral("zoom100")))
        actual->setText(
            text(Text::Zoom100).replace(QStringLiteral("100"), QString::number(qRound(zoom_ * 100))));
    view_->updateSize();
}

void PreviewWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The scroll area needs the focus for eventFilter to see the page keys.
    scroll_->setFocus();
}

const TextRun* PreviewWindow::marked() const {
    // The mark belongs to one page: turning away hides it, and coming back shows it again. 0 means
    // nothing is marked.
    if (foundPage_ != page_ || foundPage_ == 0)
        return nullptr;
    const auto& texts = report_.pages[size_t(foundPage_ - 1)].texts;
    return foundRun_ >= 0 && size_t(foundRun_) < texts.size() ? &texts[size_t(foundRun_)] : nullptr;
}

void PreviewWindow::findNext() {
    if (!findField_ || findField_->text().isEmpty() || report_.pages.empty())
        return;
    const QString wanted = findField_->text();
    const int pages = int(report_.pages.size());
    // From the run after the marked one (or the top of the shown page) through every page, once round.
    int page = foundPage_ > 0 ? foundPage_ : page_;
    // A repeated search goes on from the last match even if the user has turned to another page
    // since.
    int run = foundPage_ > 0 ? foundRun_ + 1 : 0;
    // One step more than there are pages, so the starting page comes up again from its top for the
    // runs before the start. From page 2 of 3 the order is 2, 3, 1, 2, and a sole match is found
    // again.
    for (int step = 0; step <= pages; ++step) {
        const auto& texts = report_.pages[size_t(page - 1)].texts;
        for (; size_t(run) < texts.size(); ++run) {
            // The text must lie within one run, which is one laid-out line; a phrase broken over
            // two lines does not match.
            if (texts[size_t(run)].text.contains(wanted, Qt::CaseInsensitive)) {
                foundPage_ = page;
                foundRun_ = run;
                // Staying on the page avoids showPage, which would scroll back to the top.
                if (page_ != page)
                    showPage(page);
                view_->update();
                const QRect at = view_->onScreen(texts[size_t(run)].box);
                // The margins are counted from the centre of the match: half its width plus 20
                // pixels brings the whole run into view with some space around it.
                scroll_->ensureVisible(at.center().x(), at.center().y(), at.width() / 2 + 20,
                                       at.height() + 40);
                return;
            }
        }
        // Wraps round: of three pages, 1 leads to 2, 2 to 3 and 3 to 1.
        page = page % pages + 1;
        run = 0;
    }
    // With the mark gone, the next search starts at the page shown.
    foundPage_ = 0;
    foundRun_ = -1;
    view_->update();
    ui::host().message(this, text(Text::InformationCaption), text(Text::NotFound).arg(wanted),
                       ui::MessageIcon::Information);
}

void PreviewWindow::print() {
    if (report_.pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Bounds the page range the dialog offers; printReport then reads the chosen range from the
    // printer.
    dialog.setMinMax(1, int(report_.pages.size()));
    if (ui::host().execModal(dialog) != QDialog::Accepted)
        return;
    try {
        printReport(report_, printer);
    } catch (const ReportError& e) {
        ui::host().message(this, text(Text::ErrorCaption), e.message(), ui::MessageIcon::Critical);
    }
}

void PreviewWindow::save() {
    QString file = ui::host().saveFileName(this, text(Text::Save), {}, text(Text::FileFilter));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    // A name without an extension gets the report's own: "may" is saved as "may.drp", while
    // "may.txt" stays.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".drp");
    try {
        report_.save(file);
    } catch (const ReportError& e) {
        ui::host().message(this, text(Text::ErrorCaption), e.message(), ui::MessageIcon::Critical);
    }
}

void PreviewWindow::load() {
    const QString file = ui::host().openFileName(this, text(Text::Load), {}, text(Text::FileFilter));
    if (file.isEmpty())
        return;
    try {
        // The file is read completely before anything is replaced, so a failed load leaves the
        // current report on screen.
        replaceReport(PreparedReport::load(file));
    } catch (const ReportError& e) {
        ui::host().message(this, text(Text::ErrorCaption), e.message(), ui::MessageIcon::Critical);
    }
}

void PreviewWindow::replaceReport(PreparedReport report) {
    report_ = std::move(report);
    // The mark is a page and run index into the old report and would point at an unrelated text in
    // the new one.
    foundPage_ = 0;
    foundRun_ = -1;
    showFirstPage();
}

void PreviewWindow::showFirstPage() {
    // showPage cannot be used here, as it returns early for an empty report and would leave the
    // old number and sheet standing.
    page_ = report_.pages.empty() ? 0 : 1;
    updatePageControls();
    applyZoom();
}

// Returns true when the key was used. Both eventFilter and keyPressEvent call it, so the keys work
// with the focus on the page or elsewhere in the dialog.
bool PreviewWindow::handleKey(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
        showPage(page_ - 1);
        return true;
    case Qt::Key_PageDown:
        showPage(page_ + 1);
        return true;
    case Qt::Key_Home:
        showPage(1);
        return true;
    case Qt::Key_End:
        showPage(int(report_.pages.size()));
        return true;
    case Qt::Key_F3:
        findNext();
        return true;
    case Qt::Key_F:
        if (!ctrl || !findField_)
            return false;
        findField_->setFocus();
        findField_->selectAll();
        return true;
    case Qt::Key_P:
        // The button's presence stands for the permission to print, so a preview opened without it
        // does not print by keyboard either.
        if (!ctrl || !findChild<QToolButton*>(QStringLiteral("print")))
            return false;
        print();
        return true;
    case Qt::Key_Plus:
    // On many keyboards plus is the shifted equals key, so Ctrl with that key zooms in without
    // Shift.
    case Qt::Key_Equal:
        if (!ctrl)
            return false;
        setZoom(zoom_ * zoomStep);
        return true;
    case Qt::Key_Minus:
        if (!ctrl)
            return false;
        setZoom(zoom_ / zoomStep);
        return true;
    default:
        return false;
    }
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    // Other keys keep their meaning in a dialog, such as Escape to close it.
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    // The scroll area would take the page keys for scrolling, and the wheel with Ctrl zooms.
    if (event->type() == QEvent::KeyPress && watched == scroll_)
        return handleKey(static_cast<QKeyEvent*>(event));
    // A fitted page follows the size of the window.
    if (event->type() == QEvent::Resize && watched == scroll_->viewport() && fit_ != Fit::None)
        applyZoom();
    if (event->type() == QEvent::Wheel && watched == scroll_->viewport()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // One notch of a common wheel is 120 units; smaller movements divide to 0 and do not
            // zoom. Three notches up multiply the zoom by 1.1 cubed, about 1.33.
            const int steps = wheel->angleDelta().y() / 120;
            if (steps != 0)
                setZoom(zoom_ * std::pow(1.1, steps));
            // The event stops here even when nothing was zoomed, so the page does not scroll while
            // Ctrl is held.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace report
