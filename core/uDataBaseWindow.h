#pragma once

#include <QWidget>

// The data module's own window, normally never shown: the database dialog's hidden access opens it.
class TfDataBaseWindow : public QWidget {
    Q_OBJECT
public:
    explicit TfDataBaseWindow(QWidget* parent = nullptr);
};

extern TfDataBaseWindow* fDataBaseWindow;
