#pragma once

#include "forms/navigation.h"

#include <vector>

// Stands in for the shell while it is alive: notes what handlers ask of it, opens nothing and shows
// nothing, and puts back whatever was installed before.
class RecordingNavigation final : public forms::Navigation {
public:
    struct Load {
        forms::WindowRef window;
        const forms::WindowRef* parent;
        bool fullyModal;
    };
    struct Notice {
        forms::WindowRef owner;
        forms::GbkText title;
        forms::GbkText text;
    };

    RecordingNavigation() : m_previous(forms::installedNavigation()) { forms::installNavigation(this); }
    ~RecordingNavigation() { forms::installNavigation(m_previous); }
    RecordingNavigation(const RecordingNavigation&) = delete;
    RecordingNavigation& operator=(const RecordingNavigation&) = delete;

    bool loadWindow(const forms::WindowRef& window, const forms::WindowRef* parent,
                    bool fullyModal) override {
        loads.push_back({window, parent, fullyModal});
        return true;
    }
    void showNotice(const forms::WindowRef& owner, const forms::GbkText& title,
                    const forms::GbkText& text) override {
        notices.push_back({owner, title, text});
    }

    std::vector<Load> loads;
    std::vector<Notice> notices;

private:
    forms::Navigation* m_previous;
};
