#pragma once
// What the notice dialog shows and what its buttons do.
#include <concepts>
#include <functional>
#include <string>

struct NoticePanelData {
  using Action = std::function<void()>;

  std::string title;
  std::string content;
  std::string secondContent;
  std::string btnLeftTxt;   // cancel; no cancel button when empty
  std::string btnRightTxt;  // confirm
  Action onConfirm;
  Action onCancel;
  bool selfClose = true;  // hide when a button is pressed
  bool onlyMsg = false;   // a message without buttons and title

  NoticePanelData(std::string title, std::string content, std::string secondContent, std::string confirmTxt,
                  std::string cancelTxt, Action onConfirm, Action onCancel);
  NoticePanelData(std::string title, std::string content, std::string confirmTxt, std::string cancelTxt,
                  Action onConfirm, Action onCancel, bool selfClose = true);
  NoticePanelData(std::string title, std::string content, std::string btnTxt, Action onConfirm);
  // Titled "news" with a "confirm" button, both looked up in the current language.
  NoticePanelData(std::string content, Action onConfirm);
  explicit NoticePanelData(std::string content);
  // A bool only: a lambda must not pick this form.
  NoticePanelData(std::string content, std::same_as<bool> auto onlyMsg) : NoticePanelData(std::move(content)) {
    this->onlyMsg = onlyMsg;
  }

  void Init(std::string title, std::string content, std::string secondContent, std::string btnLeftTxt,
            std::string btnRightTxt, Action onConfirm, Action onCancel, bool selfClose, bool onlyMsg);
};
