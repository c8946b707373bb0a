#pragma once

#include <QWidget>

class QLabel;

// The splash window of start-up: borderless, on top of other windows, centred, holding the Polish
// picture ImagePl and the English picture ImageEn at the same place; ImageEn is the one shown.
class TfSplashScreen : public QWidget {
    Q_OBJECT
public:
    TfSplashScreen();

    QLabel* ImagePl;
    QLabel* ImageEn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
};

// The splash on the screen during start-up (no owner); the main window frees it when it is first shown.
extern TfSplashScreen* StartupSplash;
// Frees the start-up splash, so that it covers no window that comes after it.
void CloseStartupSplash();
// The splash instance made with the other forms; never shown.
extern TfSplashScreen* fSplashScreen;
