/*
 * Ties the template loader, the Preparer and the preview window together. Loading passes the names
 * of the added data sets to loadTemplate, preparing runs one or two passes over the loaded
 * template, and showing turns the pages into a window or an error message. Data sets therefore
 * come first, then the template, then preparation.
 */
#include "platform/report/Report.h"

#include "platform/report/Preparer.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportError.h"
#include "platform/report/Texts.h"
#include "platform/ui/Host.h"

namespace report {

void Report::addDataSet(UserDataSet& dataSet) {
    if (!dataSets_.contains(&dataSet))
        dataSets_.append(&dataSet);
}

void Report::loadFromFile(const QString& fileName) {
    QStringList names;
    for (const UserDataSet* dataSet : dataSets_)
        names << dataSet->name();
    // A throw here comes before the assignment, so both members keep their old values.
    template_ = loadTemplate(fileName, names);
    loaded_ = true;
}

PreparedReport Report::prepare() {
    if (!loaded_)
        throw ReportError(text(Text::CannotRead).arg(QString()));
    // Looks for the literal [TOTALPAGES]; without it in the objects' texts one pass is enough.
    const QString total = QLatin1Char('[') + totalPagesName + QLatin1Char(']');
    bool printsTotal = false;
    for (const Band& band : template_.bands)
        for (const ReportObject& object : band.objects)
            printsTotal = printsTotal || object.text.contains(total);
    try {
        totalPages_ = 0;
        // A first pass counts the pages, for the second to print the count.
        if (printsTotal)
            totalPages_ = int(Preparer(*this, Preparer::Pass::CountPages).run().pages.size());
        return Preparer(*this).run();
    } catch (const ReportError&) {
        // ReportError is a std::exception too, so without this the handler below would wrap its
        // finished message in a second one.
        throw;
    } catch (const std::exception& e) {
        throw ReportError(text(Text::PreparationFailed).arg(template_.fileName, QString::fromUtf8(e.what())));
    }
}

bool Report::showReport(QWidget* parent) {
    PreparedReport prepared;
    try {
        prepared = prepare();
    } catch (const ReportError& e) {
        ui::host().message(parent, text(Text::ErrorCaption), e.message(), ui::MessageIcon::Critical);
        return false;
    }
    if (!modalPreview) {
        auto* preview = new PreviewWindow(std::move(prepared), previewButtons, title, parent);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->show();
        return true;
    }
    PreviewWindow preview(std::move(prepared), previewButtons, title, parent);
    ui::host().execModal(preview);
    return true;
}

} // namespace report
