#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QTabWidget;
namespace ui {
class LinesView;
class SpeedButton;
} // namespace ui

// What needs attention soon: deadlines by date, odometer targets of the active vehicles and warehouse
// items at their reminder level, one read-only list of lines per tab. Modeless; closing only hides it.
class TfSprawdzenieDat : public QWidget {
    Q_OBJECT
public:
    TfSprawdzenieDat();

    QLabel* Label1;
    QTabWidget* zakladki;
    QWidget* daty;
    QWidget* przebiegi;
    QWidget* magazyn;
    ui::LinesView* output1;
    ui::LinesView* output2;
    ui::LinesView* output3;
    QCheckBox* cbTop;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SBcsv;

    void RunChecks(bool ByDates, bool ByMileage, bool Warehouse, bool OnlyWhenFound);

    void SpeedButton4Click();
    void SBcsvClick();
    void cbTopClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CheckDates();
    bool CheckMileage();
    bool CheckWarehouse();
    ui::LinesView* ShownMemo() const;
    void ShowTab(QWidget* page, const QString& caption);
};

extern TfSprawdzenieDat* fSprawdzenieDat;
