#pragma once

#include <functional>

namespace detail {
void keepForm(std::function<void()> release);
}

// Creates a form or data module once into its global instance variable (named like the form); it lives
// until FreeForms, however often this is called.
template <class Form> Form* CreateForm(Form*& instance) {
    if (!instance) {
        instance = new Form();
        detail::keepForm([&instance] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

// Frees every form and data module made by CreateForm, the last made first.
void FreeForms();
