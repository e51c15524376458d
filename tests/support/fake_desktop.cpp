/*
 * Stands in for the desktop in tests: each dialog, confirmation and modal window takes its answer
 * from the front of a queue the test fills beforehand, and an empty queue answers cancel, "Non" or
 * closes at once. Every call is recorded as well (messages, questions, dialog arguments, window
 * types, waits), so a test can check what the operator would have seen and in what order.
 */
#include "support/fake_desktop.h"

#include "base/error.h"

namespace pesavia::test {

namespace {

// The next scripted answer of a dialog; none scripted: cancelled.
std::optional<std::string> NextAnswer(std::deque<std::optional<std::string>>& answers) {
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
}

} // namespace

std::vector<std::string> FakeDesktop::texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages)
        out.push_back(m.text);
    return out;
}

void FakeDesktop::ShowMessage(const std::string& text, MessageKind kind) {
    messages.push_back({text, kind});
}

bool FakeDesktop::Confirm(const std::string& question) {
    questions.push_back(question);
    // The question is recorded before the queue is checked, so it is logged even when no answer
    // was scripted.
    if (confirmAnswers.empty()) return false;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

void FakeDesktop::ShowWaiting(const std::string& what, std::chrono::milliseconds) {
    // Only a change of subject is appended: waits "A", "A", "B" give {"A", "B"}, but "A", "B", "A"
    // give three entries.
    if (waits.empty() || waits.back() != what) waits.push_back(what);
}

void FakeDesktop::ShowModal(WindowModel& window) {
    modalShown.push_back(typeid(window).name());
    if (modalScripts.empty()) return;
    // The script is popped before it runs, so a script that opens another modal window hands that
    // window the next script instead of running itself again.
    auto script = std::move(modalScripts.front());
    modalScripts.pop_front();
    script(window);
}

std::optional<std::string> FakeDesktop::BrowseFolder(const std::string& title,
                                                     const std::string& startFolder) {
    folderCalls.push_back({title, startFolder, {}});
    return NextAnswer(folderAnswers);
}

std::optional<std::string> FakeDesktop::OpenFileName(const std::string& filter, const std::string& folder,
                                                     const std::string& fileName) {
    fileCalls.push_back({filter, folder, fileName});
    return NextAnswer(fileAnswers);
}

std::optional<std::string> FakeDesktop::SaveFileName(const std::string& filter, const std::string& folder,
                                                     const std::string& fileName) {
    saveCalls.push_back({filter, folder, fileName});
    return NextAnswer(saveAnswers);
}

OpenResult FakeDesktop::OpenDocument(const std::string& path) {
    // Only a document that opened is recorded.
    if (openDocumentResult == OpenResult::Opened) openedDocuments.push_back(path);
    return openDocumentResult;
}

} // namespace pesavia::test
