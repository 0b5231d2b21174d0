// The platform's message box and open-URL call; headless, both are logged and recorded.
#pragma once

#include <string>
#include <vector>

namespace eng {

// Main-thread only. The records keep everything shown or opened since the start (or the last
// clearRecords()), oldest first, so that tests and the host can see it.
class Device {
  public:
    struct MessageBox {
        std::string title;
        std::string text;
    };

    // Shows a native alert with one button; headless it logs "MessageBox: <title>: <text>".
    static void showMessageBox(const std::string& title, const std::string& text);
    // Hands `url` to the system (browser, mail program or matching app); headless it logs
    // "OpenURL: <url>". Returns whether it was handed over: false for an empty link, which is
    // recorded all the same.
    static bool openUrl(const std::string& url);

    static const std::vector<MessageBox>& messageBoxes();
    static const std::vector<std::string>& openedUrls();
    static void clearRecords();
};

}  // namespace eng
