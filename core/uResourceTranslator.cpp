/*
 * Looks up replacement texts in a translation file and puts them into messages, forms and report
 * templates. The constructor reads the message, memo and report-engine texts into memory, while
 * form texts are read from the file's form section when a form is translated. For a form, the
 * collector walks its named objects and yields a list of key, current text and setter, which
 * translating and dumping both run through, so the keys that one writes are the keys the other
 * looks up. Any text without an entry stays as it is.
 */
#include "core/uResourceTranslator.h"

#include "platform/os/Folders.h"
#include "platform/os/IniFile.h"
#include "platform/os/TextEncoding.h"
#include "platform/report/Report.h"
#include "platform/ui/SpeedButton.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>
#include <functional>
#include <utility>
#include <vector>

TResourceTranslator* ResourceTranslator = nullptr;

// The global pointer is read at each call, so a string fetched before the translator exists stays
// untranslated in whoever keeps it.
QString Translate(const QString& Text) {
    return ResourceTranslator ? ResourceTranslator->Translate(Text) : Text;
}

QString TranslationFileName() {
    return os::programDataDir() + QStringLiteral("/english.ini");
}

namespace {

// Stands in for each "<br>" of the report pairs, because memo texts arrive with their lines joined
// by CR LF and are looked up whole.
const QString LineBreak = QStringLiteral("\r\n");

// The first pair wins: after "Tak=Yes", a later "TAK=YES" folds to the same key and is dropped.
// Lookups fold the case in the same way, so both sides have to change together.
void AddPair(QHash<QString, QString>& pairs, const QString& source, const QString& target) {
    const QString key = source.toCaseFolded();
    if (!pairs.contains(key))
        pairs.insert(key, target);
}

// A miss returns the text as passed in, not its case-folded form.
QString FindPair(const QHash<QString, QString>& pairs, const QString& text) {
    return pairs.value(text.toCaseFolded(), text);
}

// One translatable text of a form: its key in the form's section, its current text and how to set it.
struct FormText {
    // The suffix tells what the text is (.caption, .text, .hint, .item, .lines), and a numbered
    // part stands before it: the third item of Combo1 is "Combo1.2.item". Files already written
    // depend on these spellings.
    QString key;
    QString text;
    // Holds a plain pointer or reference to the control, so it may be called only while the form
    // and that control exist.
    std::function<void(const QString&)> assign;
    // Speed-button captions: an empty value keeps the caption, "~" stands for a blank.
    bool speedButtonCaption = false;
};

// Does all its work in the constructor: the form's own title first, then every descendant that
// passes ownControl. The texts are a snapshot, and nothing on the form changes until a caller runs
// a setter.
class FormTextCollector {
public:
    explicit FormTextCollector(QWidget& form) : form_(form) {
        add(form.objectName() + QStringLiteral(".caption"), form.windowTitle(),
            [&form](const QString& v) { form.setWindowTitle(v); });
        for (QObject* object : form.findChildren<QObject*>())
            if (ownControl(object))
                addControl(object);
    }
    // Moves the list out, so a collector is good for one call.
    std::vector<FormText> take() { return std::move(texts_); }

private:
    // Named controls of this form: not the parts Qt builds inside its widgets ("qt_..."), and not the
    // controls of another window that happens to be a child of this one.
    bool ownControl(QObject* object) const {
        const QString name = object->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("_q_")))
            return false;
        // Climbs from the object to the form and rejects it when a window lies between them. Menus
        // count as windows in Qt, so they are exempt; otherwise the actions and submenus inside
        // them would be lost. Only the object's own name is tested for Qt's prefixes, so a tab
        // page under Qt's internal stack still passes.
        for (QObject* p = object->parent(); p && p != &form_; p = p->parent()) {
            const auto* w = qobject_cast<QWidget*>(p);
            if (w && w->isWindow() && !qobject_cast<QMenu*>(p))
                return false;
        }
        return true;
    }

    void add(const QString& key, const QString& text, std::function<void(const QString&)> assign,
             bool speedButtonCaption = false) {
        texts_.push_back(FormText{key, text, std::move(assign), speedButtonCaption});
    }

    // An empty tooltip is recorded as well, so the file can give a hint to a control that has
    // none.
    void addHint(const QString& name, QWidget* w) {
        add(name + QStringLiteral(".hint"), w->toolTip(), [w](const QString& v) { w->setToolTip(v); });
    }

    // Each line of the memo becomes an entry of its own, numbered from 0: "Memo1.0.lines",
    // "Memo1.1.lines". An empty memo gives none, since splitting an empty string would yield one
    // blank line. It is a template because Qt's two text editors share no base class that offers
    // toPlainText and setPlainText.
    template <class Edit> void addMemo(const QString& name, Edit* memo) {
        addHint(name, memo);
        const QString text = memo->toPlainText();
        const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i)
            add(name + QLatin1Char('.') + QString::number(i) + QStringLiteral(".lines"), lines[i],
                [memo, i](const QString& v) {
                    // The memo is read again at each assignment, so lines replaced by earlier
                    // setters survive; a copy taken while collecting would undo them.
                    QStringList current = memo->toPlainText().split(QLatin1Char('\n'));
                    // The memo may have become shorter since its lines were collected.
                    if (i < current.size()) {
                        current[i] = v;
                        memo->setPlainText(current.join(QLatin1Char('\n')));
                    }
                });
    }

    void addControl(QObject* object) {
        const QString name = object->objectName();
        // Actions are not widgets, so they are handled before the widget cast below. Separators,
        // real ones or those written as "-", have no text to translate.
        if (auto* action = qobject_cast<QAction*>(object)) {
            if (!action->isSeparator() && action->text() != QLatin1String("-"))
                add(name + QStringLiteral(".caption"), action->text(),
                    [action](const QString& v) { action->setText(v); });
            return;
        }
        auto* w = qobject_cast<QWidget*>(object);
        // Layouts, timers and other objects that are not widgets end here.
        if (!w)
            return;
        // The first matching branch wins, so a derived class must be tested before its base:
        // QTableWidget is a QTableView and would otherwise have its column headers translated too.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            add(name + QStringLiteral(".caption"), label->text(),
                [label](const QString& v) { label->setText(v); });
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                   qobject_cast<QTableWidget*>(w)) {
            // Only the hint is taken from these; what they contain is left alone.
            addHint(name, w);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            addHint(name, combo);
            // A combo over a model of its own is a data-aware lookup: its items are data.
            if (qobject_cast<QStandardItemModel*>(combo->model()))
                for (int i = 0; i < combo->count(); ++i)
                    add(name + QLatin1Char('.') + QString::number(i) + QStringLiteral(".item"),
                        combo->itemText(i), [combo, i](const QString& v) { combo->setItemText(i, v); });
        } else if (qobject_cast<QTableView*>(w) || qobject_cast<QTreeView*>(w)) {
            // A view without a model yields no entries. The header texts belong to the model, so a
            // new caption shows in every view that shares it.
            QAbstractItemModel* model = static_cast<QAbstractItemView*>(w)->model();
            for (int i = 0; model && i < model->columnCount(); ++i)
                add(name + QLatin1Char('.') + QString::number(i) + QStringLiteral(".caption"),
                    model->headerData(i, Qt::Horizontal).toString(),
                    [model, i](const QString& v) { model->setHeaderData(i, Qt::Horizontal, v); });
        } else if (auto* button = qobject_cast<ui::SpeedButton*>(w)) {
            // The final true marks the caption as a speed-button one, which turns on the "~"
            // handling in TranslateForm and DumpForm.
            addHint(name, button);
            add(
                name + QStringLiteral(".caption"), button->text(),
                [button](const QString& v) { button->setText(v); }, true);
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            add(name + QStringLiteral(".caption"), menu->title(),
                [menu](const QString& v) { menu->setTitle(v); });
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            addMemo(name, plain);
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            addMemo(name, rich);
        } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            // Push buttons and check boxes use ".text" where radio buttons use ".caption"; making
            // them alike would orphan the entries already in a file.
            auto* button = static_cast<QAbstractButton*>(w);
            add(name + QStringLiteral(".text"), button->text(),
                [button](const QString& v) { button->setText(v); });
            addHint(name, button);
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            addHint(name, radio);
            add(name + QStringLiteral(".caption"), radio->text(),
                [radio](const QString& v) { radio->setText(v); });
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            add(name + QStringLiteral(".caption"), group->title(),
                [group](const QString& v) { group->setTitle(v); });
        }
        // Runs after the chain for every widget, whatever its class, because the tab text comes on
        // top of the widget's own texts.
        addTabSheet(name, w);
    }

    // A page of a tab widget: its tab text. A page may be any kind of widget.
    void addTabSheet(const QString& name, QWidget* page) {
        // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
        // grandparent. Anything else fails one of the casts or the index test and adds nothing.
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs || tabs->indexOf(page) < 0)
            return;
        add(name + QStringLiteral(".caption"), tabs->tabText(tabs->indexOf(page)),
            [tabs, page](const QString& v) {
                // The index is looked up when the text is set, since tabs may have been moved or
                // removed after collecting.
                const int index = tabs->indexOf(page);
                if (index >= 0)
                    tabs->setTabText(index, v);
            });
    }

    QWidget& form_;
    std::vector<FormText> texts_;
};

std::vector<FormText> FormTextsOf(QWidget& form) {
    return FormTextCollector(form).take();
}

// Every entry of the section in file order, as key and value.
std::vector<std::pair<QString, QString>> SectionEntries(const os::IniFile& file, const QString& section) {
    std::vector<std::pair<QString, QString>> entries;
    // Only the first "=" splits an entry: "a=b=c" gives the key "a" and the value "b=c".
    for (const QString& entry : file.sectionValues(section)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        entries.emplace_back(entry.left(eq), entry.mid(eq + 1));
    }
    return entries;
}

// The class name comes from Qt's meta-object, so renaming a form class cuts it off from its
// section in the file.
QString FormSection(const QWidget& form) {
    return QString::fromLatin1(form.metaObject()->className());
}

// Texts a translator has nothing to do with.
bool WorthDumping(const QString& text) {
    // Compared with the whole text, so a longer caption that merely contains one of these is still
    // dumped.
    static const QStringList placeholders = {QStringLiteral("[...]"), QStringLiteral("*)"),
                                             QStringLiteral("&<<"), QStringLiteral("&>>*)")};
    return !text.trimmed().isEmpty() && !placeholders.contains(text);
}

} // namespace

// The INI object is created even when the file is missing, because TranslateForm and DumpForm use
// it without a null check. The pair tables then stay empty and lookups return their input.
TResourceTranslator::TResourceTranslator(const QString& FileName)
    : FileName(FileName), LanguageFile(std::make_unique<os::IniFile>(FileName)) {
    if (!QFileInfo::exists(FileName))
        return;
    ReadGlobalSection();
    ReadReportSections();
}

// Defined here because the header only declares os::IniFile, and unique_ptr needs the complete
// type to delete it.
TResourceTranslator::~TResourceTranslator() = default;

// [global] is the last section, read as plain lines so that a source may hold what INI keys cannot.
void TResourceTranslator::ReadGlobalSection() {
    QStringList lines = os::readTextFile(FileName).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The header must be the whole line, in this exact case. From there the loop runs to the end
    // of the file and does not stop at another section header.
    const qsizetype header = lines.indexOf(QStringLiteral("[global]"));
    if (header < 0)
        return;
    for (qsizetype i = header + 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line that is no pair (blank, stray text) would otherwise translate every empty text.
        if (eq <= 0)
            continue;
        // The source ends at the first "=", so it cannot contain one, while the target may.
        AddPair(GlobalPairs, line.left(eq), line.mid(eq + 1));
    }
}

void TResourceTranslator::ReadReportSections() {
    // For example "1Data<br>wyjazdu=Date<br>of departure" is stored with the source "Data", CR LF,
    // "wyjazdu", case-folded, and the target "Date", CR LF, "of departure".
    for (const auto& [key, value] : SectionEntries(*LanguageFile, QStringLiteral("Reports"))) {
        // The key's first character only keeps keys that start alike apart.
        QString source = key.mid(1);
        QString target = value;
        source.replace(QLatin1String("<br>"), LineBreak);
        target.replace(QLatin1String("<br>"), LineBreak);
        if (!source.trimmed().isEmpty())
            AddPair(ReportPairs, source, target);
    }
    for (const auto& [key, value] : SectionEntries(*LanguageFile, QStringLiteral("FreeReport"))) {
        bool ok = false;
        const int index = key.toInt(&ok, 10);
        // Keys are plain decimal indexes into the table: "5" fills entry 5. Keys that are not
        // numbers or lie outside the table are ignored, which keeps the write within bounds.
        if (ok && index >= 0 && index < report::translationCount)
            ReportTexts[size_t(index)] = value;
    }
}

QString TResourceTranslator::Translate(const QString& Text) const {
    return Text.isEmpty() ? Text : FindPair(GlobalPairs, Text);
}

// Must run while the form still shows its design texts if DumpForm is to record those, since the
// setters overwrite them.
void TResourceTranslator::TranslateForm(QWidget& Form) {
    const QString section = FormSection(Form);
    for (const FormText& t : FormTextsOf(Form)) {
        if (t.speedButtonCaption) {
            // The default is empty rather than the current caption, so a missing key and an empty
            // value both leave the button alone.
            QString value = LanguageFile->readString(section, t.key, {});
            if (!value.isEmpty())
                t.assign(value.replace(QLatin1Char('~'), QLatin1Char(' ')));
            continue;
        }
        // The current text is the default, so a missing key compares equal and the setter is not
        // called.
        const QString value = LanguageFile->readString(section, t.key, t.text);
        if (value != t.text)
            t.assign(value);
    }
}

// Records what the form shows at this moment; after TranslateForm that is the translated text.
void TResourceTranslator::DumpForm(QWidget& Form) {
    const QString section = FormSection(Form);
    for (const FormText& t : FormTextsOf(Form)) {
        if (!WorthDumping(t.text))
            continue;
        // INI values lose their outer blanks; a speed-button caption keeps them as "~".
        QString value = t.text;
        // Inner blanks change too: "  Zapisz plik" is written as "~~Zapisz~plik", and
        // TranslateForm turns every "~" back.
        if (t.speedButtonCaption)
            value.replace(QLatin1Char(' '), QLatin1Char('~'));
        LanguageFile->writeString(section, t.key, value);
    }
}

// The memo is matched as a whole, line breaks and outer blanks included; only the test for a blank
// text trims.
QString TResourceTranslator::TranslateReportText(const QString& MemoText) const {
    return MemoText.trimmed().isEmpty() ? MemoText : FindPair(ReportPairs, MemoText);
}

// Changes the template in place, so a second pass would look up texts that are already translated.
// Objects other than memos are skipped.
void TResourceTranslator::TranslateReport(report::Report& Report) const {
    for (report::Band& band : Report.reportTemplate().bands)
        for (report::ReportObject& object : band.objects)
            if (object.kind == report::ObjectKind::Memo)
                object.text = TranslateReportText(object.text);
}

void TResourceTranslator::CopyReportStrings(TfrTranslation& Table) const {
    // Copies the whole table, replacing whatever the caller's table held; entries the file did not
    // give are copied as empty.
    Table = ReportTexts;
}
