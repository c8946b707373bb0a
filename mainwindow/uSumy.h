#pragma once

#include <QWidget>

class QCheckBox;
class QPainter;
class QTableWidget;
namespace ui {
class SpeedButton;
}

// The totals of the list in view: one row of column titles over one row of values. A tool window that
// never blocks the main window; cbTop keeps it above the program's other windows.
class TfSumy : public QWidget {
    Q_OBJECT
public:
    TfSumy();

    QTableWidget* SumyGrid;
    QCheckBox* cbTop;
    ui::SpeedButton* SpeedButton1;

    // The text of a cell (column, row as the grid counts them); an empty text for a cell never written.
    QString Cell(int Col, int Row) const;
    void SetCell(int Col, int Row, const QString& Text);

    void SumyGridDrawCell(QPainter& Canvas, const QRect& Rect, int Row, const QString& Text) const;
    void SpeedButton1Click();
    void cbTopClick();
};

extern TfSumy* fSumy;
