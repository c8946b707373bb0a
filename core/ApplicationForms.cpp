/*
 * Keeps a stack of release functions, filled as forms are created and emptied from the top by
 * FreeForms.
 */
#include "core/ApplicationForms.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& keptForms() {
    static std::vector<std::function<void()>> forms;
    return forms;
}
} // namespace

void detail::keepForm(std::function<void()> release) {
    keptForms().push_back(std::move(release));
}

void FreeForms() {
    auto& forms = keptForms();
    while (!forms.empty()) {
        // Taken off before it runs, so release may itself change the list.
        const auto release = std::move(forms.back());
        forms.pop_back();
        release();
    }
}
