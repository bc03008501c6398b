#pragma once
// Anything a form holds by name: controls, timers, menus. Tests and
// screenshots address them by these names, the product's own
// ("TSpeedButton_Close").
#include <string>
#include <utility>

namespace platform::ui {

class Component {
public:
    explicit Component(std::string name) : m_name(std::move(name)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& Name() const noexcept { return m_name; }

    // Free for the form's own use (the class library's Tag).
    int Tag = 0;

private:
    std::string m_name;
};

}  // namespace platform::ui
