#pragma once

// The window the four CSV imports share: load a sheet, map its columns, verify, import, save the result.
// Each import adds its own options above the mapping and gives the core that checks and writes its rows.

#include "reports/uCsvImport.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTableWidget;
namespace ui {
class SpeedButton;
}

class TfImportWindow : public QDialog {
    Q_OBJECT
public:
    QLabel* naglowek;
    QComboBox* separator;
    QComboBox* formatDaty;
    QCheckBox* pominPierwszy;
    QCheckBox* nieCzysc;
    QTableWidget* CSV;
    QList<QComboBox*> Mapping; // cb1, cb2, ...
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* zweryfikuj;
    ui::SpeedButton* rozpocznij;
    ui::SpeedButton* zapisz;
    ui::SpeedButton* SpeedButton6;

    bool FileLoaded = false;
    bool HasErrors = false;

    // The import behind the window, made when the data module exists.
    TcsvImport* Import();

    void SpeedButton1Click();
    void zweryfikujClick();
    void rozpocznijClick();
    void zapiszClick();
    void cb1Change();
    // Loads a sheet from a named file (the load command after its dialog).
    void LoadFile(const QString& FileName);

protected:
    TfImportWindow(const QString& name, const QString& caption, const QString& header);
    // Called once, after the window's own controls exist: adds the import's option controls.
    void BuildForm(QHBoxLayout* options);
    virtual void AddOptions(QHBoxLayout* options) = 0;
    // The labels of the mapping combos and the fixed items before a combo's columns.
    virtual QStringList FieldLabels() const = 0;
    virtual QStringList FixedChoices(int Field) const;
    virtual std::unique_ptr<TcsvImport> MakeImport() = 0;
    // Hands the options' state to the import before a verification or an import.
    virtual void ApplyOptions(TcsvImport& import) = 0;
    // The options' first items, at the first showing.
    virtual void ResetOptions() = 0;
    // Makes an option control ask for a new verification when it changes.
    void AsksForVerification(QComboBox* combo);
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FillMappingCombos(int columns);
    QList<int> MappingColumns() const;
    void ShowSheet();
    void ClearSheet();
    // A file that is no sheet the window takes: nothing of it stays, and the person is told why.
    void RefuseSheet(const QString& why);
    void ShowRowStates();

    std::unique_ptr<TcsvImport> import_;
    TcsvSheet sheet_;
    int mappedColumns_ = 0; // the sheet width the mapping combos offer
};
