#include "mainwindow/uMain.h"

TfMain* fMain = nullptr;

TfMain::TfMain() { setObjectName(QStringLiteral("fMain")); }

TfMain::~TfMain() = default;
