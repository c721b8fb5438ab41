#pragma once
// Where the result panel reports its buttons.
class IResultSceneUI {
 public:
  virtual ~IResultSceneUI() = default;
  virtual void OnClickAgain() = 0;
  virtual void OnClickSkip() = 0;
  virtual void OnClickAdMulti() = 0;
  virtual void OnClickNext() = 0;
  virtual void OnProgressAnimEnd() = 0;
  virtual void OnClickGoBack() = 0;
};
