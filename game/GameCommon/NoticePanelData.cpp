/*
 * Builds the dialog's data from several argument lists, the shorter ones filling in what the
 * caller leaves out. Each constructor here ends in Init, either directly or by delegating to a
 * longer form, so Init is the one place where the fields are assigned.
 */
#include "GameCommon/NoticePanelData.h"

#include "Common/Localization.h"

NoticePanelData::NoticePanelData(std::string title, std::string content, std::string secondContent,
                                 std::string confirmTxt, std::string cancelTxt, Action onConfirm, Action onCancel) {
  // The constructor takes the confirm text before the cancel text, but Init takes the left
  // (cancel) text first, so the two swap places here. Both are strings, so the compiler would not
  // notice a mix-up.
  Init(std::move(title), std::move(content), std::move(secondContent), std::move(cancelTxt), std::move(confirmTxt),
       std::move(onConfirm), std::move(onCancel), true, false);
}

NoticePanelData::NoticePanelData(std::string title, std::string content, std::string confirmTxt, std::string cancelTxt,
                                 Action onConfirm, Action onCancel, bool selfClose) {
  Init(std::move(title), std::move(content), "", std::move(cancelTxt), std::move(confirmTxt), std::move(onConfirm),
       std::move(onCancel), selfClose, false);
}

// The empty cancel text leaves a dialog with the confirm button alone, and selfClose keeps its
// default of true.
NoticePanelData::NoticePanelData(std::string title, std::string content, std::string btnTxt, Action onConfirm)
    : NoticePanelData(std::move(title), std::move(content), std::move(btnTxt), "", std::move(onConfirm), {}) {}

// The texts are looked up while the data is built and stored as plain strings.
NoticePanelData::NoticePanelData(std::string content, Action onConfirm)
    : NoticePanelData(Localization::instance().GetValue("news"), std::move(content),
                      Localization::instance().GetValue("confirm"), std::move(onConfirm)) {}

// The typed empty Action selects the form above.
NoticePanelData::NoticePanelData(std::string content) : NoticePanelData(std::move(content), Action{}) {}

void NoticePanelData::Init(std::string _title, std::string _content, std::string _secondContent,
                           std::string _btnLeftTxt, std::string _btnRightTxt, Action _onConfirm, Action _onCancel,
                           bool _selfClose, bool _onlyMsg) {
  title = std::move(_title);
  content = std::move(_content);
  secondContent = std::move(_secondContent);
  btnLeftTxt = std::move(_btnLeftTxt);
  btnRightTxt = std::move(_btnRightTxt);
  onConfirm = std::move(_onConfirm);
  onCancel = std::move(_onCancel);
  selfClose = _selfClose;
  onlyMsg = _onlyMsg;
}
