// The host dialog library's alert: a modal box of a kind with a title, a large and a
// small text and up to three buttons, answered by the number of the pressed button.
#pragma once

#include <cstdint>
#include <string>

constexpr int16_t DG_ERROR = -1;
constexpr int16_t DG_WARNING = -2;
constexpr int16_t DG_INFORMATION = -3;

// 1 to 3, the button pressed: by the scripted user's click on it, else as the stand-in host
// answers (DGUserAnswers.h); 0 when neither answers. An empty caption means no button.
// While it is open it is a modal dialog of the manager: snapshots show it, and the answer
// reaches the scripted user's observer as a click on its button.
int16_t DGAlert(int16_t kind, const std::string& title, const std::string& largeText, const std::string& smallText,
                const std::string& button1, const std::string& button2, const std::string& button3);
