/*
 * Runs the toolkit's forms with no screen. Each form gets a peer that works out sizes from fixed
 * frame widths and passes posted messages, timers and taskbar updates to the backend. Posted
 * messages wait in a queue guarded by mutex_, which any thread may fill, until ProcessOne or
 * ProcessMessages dispatches them on the caller's thread. Modal forms, message boxes and dialogs
 * are appended to shown_ and answered by the test's responder or by a default. When a peer is
 * destroyed, it purges its form's queued messages and timers.
 */
#include "ui/headless/HeadlessBackend.h"

#include "ui/Application.h"
#include "ui/Form.h"

#include <algorithm>
#include <stdexcept>

namespace ui {
namespace {

// Frame sizes of a headless window, so that client and outer sizes differ as on screen.
constexpr int kBorder = 4;
constexpr int kCaption = 23;
constexpr int kMenuBar = 20;
// Dropped paths longer than this are cut to this many characters before they are stored.
constexpr std::size_t kMaxDroppedPath = 4095;

class HeadlessFormPeer : public FormPeer {
public:
    HeadlessFormPeer(HeadlessBackend& backend, TForm& form) : backend_(backend), form_(form) {}
    ~HeadlessFormPeer() override { backend_.Purge(form_); }

    void Update(Aspect, const void*) override {}
    void Focus() override {}

    // Outer size minus a border on each side, the caption and, when the form has a menu, the menu
    // bar, clamped at 0. For example, a 300x200 form with a menu gives 292 x (200 - 8 - 23 - 20) =
    // 292x149.
    TSize ClientSize() const override {
        return {std::max(0, form_.Width() - 2 * kBorder),
                std::max(0, form_.Height() - 2 * kBorder - kCaption - MenuHeight())};
    }

    // The inverse of ClientSize: a 292x149 client on a form with a menu gives back 300x200.
    TSize OuterSizeFor(TSize client) const override {
        return {client.Width + 2 * kBorder, client.Height + 2 * kBorder + kCaption + MenuHeight()};
    }

    // The frame is the same at any density: the outer size of an empty client, which is 8x31
    // without a menu and 8x51 with one.
    TSize FrameAt(int) const override { return OuterSizeFor({0, 0}); }

    // Post only queues the message. Send, below, dispatches at once on the caller's thread and
    // skips the queue.
    void Post(const TMessage& message) override { backend_.Enqueue(form_, message); }

    std::intptr_t Send(TMessage& message) override {
        // A message that no handler takes goes to the form's DefaultHandler. The answer is
        // whatever Result holds afterwards.
        if (!form_.Dispatch(message)) form_.DefaultHandler(message);
        return message.Result;
    }

    void AcceptFiles(bool) override {}
    void SetTimer(unsigned id, unsigned milliseconds) override { backend_.SetTimer(form_, id, milliseconds); }
    void KillTimer(unsigned id) override { backend_.KillTimer(form_, id); }
    void ShowTaskbarProgress(TTaskbarProgress state, std::uint64_t done, std::uint64_t total) override {
        backend_.AddTaskbar({state, done, total});
    }

private:
    int MenuHeight() const { return form_.Menu() ? kMenuBar : 0; }

    HeadlessBackend& backend_;
    TForm& form_;
};

// The answer of a box closed without a choice: idOk for an OK-only box, idNo for Yes/No, and
// idCancel for any other button set, such as mbOkCancel.
int DefaultAnswer(unsigned flags) {
    switch (flags & mbButtonsMask) {
        case mbOk:
            return idOk;
        case mbYesNo:
            return idNo;
        default:
            return idCancel;
    }
}

}  // namespace

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

HeadlessBackend& HeadlessBackend::Of(Application& app) {
    auto* backend = dynamic_cast<HeadlessBackend*>(&app.GetBackend());
    if (!backend) throw std::logic_error("the application does not run on the headless backend");
    return *backend;
}

// Timers are keyed by the form's address and the id, so two forms may use the same id.
std::optional<unsigned> HeadlessBackend::TimerInterval(const TForm& form, unsigned id) const {
    const auto found = timers_.find({&form, id});
    if (found == timers_.end()) return std::nullopt;
    return found->second;
}

// Setting a running timer again replaces its interval; it does not add a second timer.
void HeadlessBackend::SetTimer(const TForm& form, unsigned id, unsigned milliseconds) {
    timers_[{&form, id}] = milliseconds;
}

void HeadlessBackend::KillTimer(const TForm& form, unsigned id) { timers_.erase({&form, id}); }

std::unique_ptr<FormPeer> HeadlessBackend::CreateFormPeer(Application&, TForm& form) {
    return std::make_unique<HeadlessFormPeer>(*this, form);
}

std::unique_ptr<ControlPeer> HeadlessBackend::CreateControlPeer(TControl&) { return nullptr; }

// --- Posted messages ---

void HeadlessBackend::Enqueue(TForm& form, const TMessage& message) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({&form, message});
    }
    // Notified after the lock is released, so a thread woken in WaitForPosted can take the mutex
    // at once.
    posted_.notify_all();
}

// Called from the peer's destructor. It removes the form's queued messages and timers, so
// ProcessOne never dispatches to a destroyed form.
void HeadlessBackend::Purge(const TForm& form) {
    std::lock_guard lock(mutex_);
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const Posted& p) { return p.form == &form; }),
                 queue_.end());
    std::erase_if(timers_, [&](const auto& timer) { return timer.first.first == &form; });
}

std::size_t HeadlessBackend::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool HeadlessBackend::WaitForPosted(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate version returns at once if a message already waits and ignores spurious
    // wakeups. The result is true exactly when the queue is non-empty on return.
    return posted_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
}

// Like a message loop's inner part: messages posted meanwhile are processed too.
void HeadlessBackend::ProcessMessages(Application& app) {
    // Messages that handlers post during the loop are dispatched in the same call; the loop ends
    // only when the queue is empty.
    while (ProcessOne(app)) {
    }
}

bool HeadlessBackend::ProcessOne(Application& app) {
    // The message is copied out and popped under the lock, then dispatched without the lock, so a
    // handler may post again without blocking on mutex_.
    Posted next;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        next = queue_.front();
        queue_.pop_front();
    }
    app.Guard([&] {
        if (!next.form->Dispatch(next.message)) next.form->DefaultHandler(next.message);
    });
    return true;
}

void HeadlessBackend::Run(Application& app) {
    // Does not block: it drains the queue once, runs the idle updates and returns, so a test
    // drives the program step by step.
    ProcessMessages(app);
    app.Idle();
}

bool HeadlessBackend::DropFiles(TForm& form, std::vector<std::string> paths) {
    // Refused, as the shell would refuse, when the form does not accept files; nothing is stored
    // or posted.
    if (!form.AcceptFiles()) return false;
    for (std::string& path : paths) {
        if (path.size() > kMaxDroppedPath) path.resize(kMaxDroppedPath);
    }
    std::uintptr_t id;
    {
        std::lock_guard lock(mutex_);
        // Ids start at 1 and grow with each drop, so every drop gets its own entry. The id travels
        // as the message's WParam.
        id = ++nextDrop_;
        drops_[id] = std::move(paths);
    }
    form.Post(msg::DropFiles, id, 0);
    return true;
}

// Hands the paths over once: the entry is moved out and erased. A second call with the same id, or
// an unknown id, gets an empty list.
std::vector<std::string> HeadlessBackend::DroppedFiles(std::uintptr_t drop) {
    std::lock_guard lock(mutex_);
    const auto it = drops_.find(drop);
    if (it == drops_.end()) return {};
    std::vector<std::string> paths = std::move(it->second);
    drops_.erase(it);
    return paths;
}

// --- Modal things ---

int HeadlessBackend::RunModal(Application& app, TForm& form) {
    ShownRecord record;
    record.kind = ShownRecord::Kind::ModalForm;
    // The owner is recorded only when it is a form; dynamic_cast gives null for any other owner.
    record.owner = dynamic_cast<const TForm*>(form.Owner());
    record.caption = form.Caption();
    record.form = &form;
    shown_.push_back(record);
    // A real modal loop runs the update rules as soon as it waits.
    app.Idle();
    // A responder's answer other than mrNone wins; otherwise the form's own modal result is used.
    // With neither, the result is mrCancel; for example, no responder and a ModalResult of mrNone
    // give mrCancel.
    int result = OnModal ? OnModal(form) : mrNone;
    if (result == mrNone) result = form.ModalResult();
    return result == mrNone ? mrCancel : result;
}

int HeadlessBackend::ShowMessageBox(const MessageBoxRequest& request) {
    ShownRecord record;
    record.kind = ShownRecord::Kind::MessageBox;
    record.owner = request.owner;
    record.text = request.text;
    record.caption = request.caption;
    // Keeps only the icon bits. For example, mbIconWarning | mbYesNo = 0x34 is recorded with icon
    // 0x30.
    record.icon = request.flags & mbIconMask;
    record.flags = request.flags;
    shown_.push_back(record);
    return OnMessageBox ? OnMessageBox(request) : DefaultAnswer(request.flags);
}

std::optional<std::string> HeadlessBackend::ExecuteOpenDialog(const OpenDialogRequest& request) {
    ShownRecord record;
    record.kind = ShownRecord::Kind::OpenDialog;
    record.owner = request.owner;
    record.title = request.title;
    record.filter = request.filter;
    shown_.push_back(record);
    return OnOpenDialog ? OnOpenDialog(request) : std::nullopt;
}

FolderChoice HeadlessBackend::BrowseForFolder(const FolderBrowseRequest& request) {
    ShownRecord record;
    record.kind = ShownRecord::Kind::FolderBrowser;
    record.owner = request.owner;
    record.title = request.title;
    // A chosen path that FolderBrowserAccepts rejects becomes the default FolderChoice and the
    // record is marked refused.
    FolderChoice choice = OnBrowseForFolder ? OnBrowseForFolder(request) : FolderChoice{};
    if (choice.outcome == FolderChoice::Chosen && !FolderBrowserAccepts(choice.path)) {
        record.refused = true;
        choice = FolderChoice{};
    }
    // The record is appended only after the check, so that it carries the refused flag.
    shown_.push_back(record);
    return choice;
}

// --- Shell ---

std::uintptr_t HeadlessBackend::SystemSmallImages() { return 0x5157; }

// 'C:\data\' and 'a/b/' count as folders and get 1. 'a.txt' and the empty name get 2.
int HeadlessBackend::ShellSmallIconIndex(const std::string& name) {
    if (OnShellIconIndex) return OnShellIconIndex(name);
    const bool folder = !name.empty() && (name.back() == '\\' || name.back() == '/');
    return folder ? 1 : 2;
}

// The address is only recorded; nothing is opened.
void HeadlessBackend::OpenUrl(const std::string& address) { openedUrls_.push_back(address); }

// A fixed work area of 1024x768 at the origin, whatever the machine.
TRect HeadlessBackend::WorkArea() const { return {0, 0, 1024, 768}; }

}  // namespace ui
