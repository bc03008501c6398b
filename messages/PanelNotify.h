#pragma once
// Telling the message panels of the registered main programs about pushed
// and read channels.
#include <windows.h>

#include <string_view>

#include "messages/QuentaWindows.h"

namespace messages {

// The window titled "TCNQuenta_Msg" inside the top-level window `title`, or
// null. The panel may sit at any depth of the main window's children.
HWND FindClientPanel(std::string_view title);

// Posts `message` to the panel of every registered program that has one;
// returns how many were posted.
int PostToClientPanels(const ClientRegistry& clients, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace messages
