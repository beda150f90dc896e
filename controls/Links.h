#pragma once
// A page's links: the functions through which it reaches what other pages own, wired by the
// main window. Every link of a page is required; the page checks them once, when they are
// set, and then calls them without asking.
#include <functional>
#include <stdexcept>
#include <string>

namespace volmaro::ui {

// Throws when one of the links is missing: a wiring fault of the program, found at start.
template <typename... Functions>
void RequireLinks(const char* page, const Functions&... links)
{
    if (!(static_cast<bool>(links) && ...)) throw std::logic_error(std::string(page) + ": a link is missing");
}

}  // namespace volmaro::ui
