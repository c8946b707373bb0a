#include "mainwindow/uMainOsobowa.h"

#include "core/ApplicationForms.h"
#include "editors/uOsobowa.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"

const TrecordEditor PersonEditor{.Dialog = [] { return static_cast<TeditorBase*>(fOsobowa); },
                                 .Create = [] { CreateForm(fOsobowa); }};
