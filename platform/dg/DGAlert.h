// The host dialog library's alert: a modal box of a kind with a title, a large and a
// small text and up to three buttons, answered by the number of the pressed button.
#pragma once

#include <cstdint>
#include <string>

constexpr int16_t DG_ERROR = -1;
constexpr int16_t DG_WARNING = -2;
constexpr int16_t DG_INFORMATION = -3;

// 1 to 3; 0 when the host shows no alerts. An empty caption means no button.
int16_t DGAlert(int16_t kind, const std::string& title, const std::string& largeText, const std::string& smallText,
                const std::string& button1, const std::string& button2, const std::string& button3);
