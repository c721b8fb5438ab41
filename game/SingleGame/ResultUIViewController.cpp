#include "SingleGame/ResultUIViewController.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(ResultUIViewController) {}

void ResultUIViewController::WillLoadView(LoadCompletion completion) {
  ViewController::WillLoadView(std::move(completion));
}
void ResultUIViewController::OnViewDelete() {}
void ResultUIViewController::OnDestroy() { ViewController::OnDestroy(); }
void ResultUIViewController::OnClickAgain() {}
void ResultUIViewController::OnClickSkip() {}
void ResultUIViewController::OnClickAdMulti() {}
void ResultUIViewController::OnClickNext() {}
void ResultUIViewController::OnProgressAnimEnd() {}
void ResultUIViewController::OnClickGoBack() {}
void ResultUIViewController::OnAdMulti() {}
