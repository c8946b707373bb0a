#pragma once

#include "core/uInfoForm.h"
#include "core/uQuestionForm.h"
#include "support/ScriptedHost.h"

#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <functional>
#include <vector>

// The boxes a modal window opens, scripted in the order a test reads: what is scripted before the window is
// shown waits until it is (so it comes after the window in the host's queue), what is scripted while it is
// shown goes in at once.
class WindowScript {
public:
    explicit WindowScript(ui::ScriptedHost& host) : host_(host) {}

    // Shows the window; steps act on it, and it is closed afterwards.
    void show(QDialog& window, const std::function<void()>& steps) {
        host_.expectDialog(window.objectName(), [this, &steps](QDialog& d) {
            inside_ = true;
            for (const auto& expectation : pending_)
                expectation();
            pending_.clear();
            steps();
            inside_ = false;
            d.close();
        });
        ui::host().execModal(window);
    }

    // The information box (also the error box); its text goes to infos.
    void expectInfo() {
        add([this] {
            host_.expectDialog(QStringLiteral("infoForm"), [this](QDialog& d) {
                infos << infoForm->napis1->text();
                d.close();
            });
        });
    }
    void expectAnswer(bool yes) {
        add([this, yes] {
            host_.expectDialog(QStringLiteral("questionForm"), [this, yes](QDialog&) {
                host_.clickButton(*questionForm,
                                  yes ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton2"));
            });
        });
    }
    void add(std::function<void()> expectation) {
        if (inside_)
            expectation();
        else
            pending_.push_back(std::move(expectation));
    }

    QStringList infos;

private:
    ui::ScriptedHost& host_;
    bool inside_ = false;
    std::vector<std::function<void()>> pending_;
};
