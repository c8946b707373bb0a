#pragma once

#include "support/ScriptedHost.h"
#include "support/TempHome.h"

// A fresh DROVANA_HOME and a scripted UI host: an unscripted dialog or a step never used fails the test.
class ScriptedHostTest : public TempHomeTest {
protected:
    ScriptedHostTest() {
        host.setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }

    ui::ScriptedHost host;

private:
    ui::ScriptedHostInstaller installer_{host};
};
