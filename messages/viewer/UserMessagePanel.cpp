/*
 * Lets the user write a message for broadcast in a hidden panel on the main form over the channel
 * list, with a nickname, title, content and a choice of one to seven days. Open fills the panel
 * from the session's saved draft, and Send checks the fields and hands a post to QuentaSession.
 * PostFinished, reached through the window's ExchangeFinished hook, reports the outcome and saves
 * the posted draft. Placeholder texts stand in for empty fields and count as empty when sending;
 * m_sending holds the draft being posted until its outcome arrives.
 */
#include "messages/viewer/UserMessagePanel.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

namespace messages::viewer {

namespace ui = platform::ui;

namespace {

// In the panel's coordinates.
constexpr ui::Rect kStatus{4, 3, 138, 16};
constexpr ui::Rect kCloseUD{145, 2, 16, 16};
constexpr ui::Rect kNickname{4, 21, 156, 21};
constexpr ui::Rect kTitle{4, 45, 156, 21};
constexpr ui::Rect kContent{4, 69, 156, 90};
constexpr ui::Rect kDays{4, 164, 62, 21};
constexpr ui::Rect kSend{72, 163, 88, 22};

// Each limit is twice the character count named in its field's hint: 24 for 12, 30 for 15, 660 for
// 330.
constexpr size_t kNicknameLength = 24;
constexpr size_t kTitleLength = 30;
constexpr size_t kContentLength = 660;
constexpr const char* kDayItems[] = {"一天", "兩天", "三天", "四天", "五天", "六天", "七天"};
// Index 2 is the third of the seven choices, and it is posted as three days.
constexpr int kDefaultDayIndex = 2;  // "三天"

constexpr char kSendMessageHint[] =
    "您所輸入的內容，請遵守 Orvana 之「服務條款、法律聲明」，切勿傳送如：非法,色情,暴力,毀謗,"
    "造謠,不實,病毒...等違法資訊";

}  // namespace

UserMessagePanel::UserMessagePanel(ui::Form& form, const ui::Rect& bounds, QuentaSession& session)
    : m_form(form), m_session(session) {
    m_panel = &form.Add<ui::Panel>(nullptr, "TPanel_UD", bounds);
    m_panel->SetColor(kUserMessagePanelColour);
    m_panel->SetVisible(false);
    // Moving over the panel itself puts the placeholders back into any field that was cleared and
    // left empty.
    m_panel->OnMouseMove = [this](const ui::MouseEvent&) { PutBackPlaceholders(); };

    m_status = &form.Add<ui::Label>(m_panel, "TLabel_DUmsg", kStatus, kStatusReady);
    m_status->SetFontColor(kStatusColour);

    m_close = &form.Add<ui::SpeedButton>(m_panel, "TSpeedButton_CloseUD", kCloseUD, "X");
    m_close->SetFlat(true);
    m_close->SetHint("關閉編輯");
    m_close->OnClick = [this] { Close(); };

    m_nickname = &form.Add<ui::Edit>(m_panel, "TEdit_UDhint", kNickname);
    m_nickname->SetMaxLength(kNicknameLength);
    m_nickname->SetText(kNicknamePlaceholder);
    m_nickname->SetHint("最多12個中文字");
    m_nickname->OnClick = [this] {
        // A click clears only the placeholder, never typed text.
        if (m_nickname->Text() == kNicknamePlaceholder) m_nickname->SetText("");
    };

    m_title = &form.Add<ui::Edit>(m_panel, "TEdit_UDcaption", kTitle);
    m_title->SetMaxLength(kTitleLength);
    m_title->SetText(kTitlePlaceholder);
    m_title->SetHint("最多15個中文字");
    m_title->OnClick = [this] {
        if (m_title->Text() == kTitlePlaceholder) m_title->SetText("");
    };

    // The content has no placeholder until Open sets one into an empty memo.
    m_content = &form.Add<ui::Memo>(m_panel, "TMemo_UDcontent", kContent);
    m_content->SetMaxLength(kContentLength);
    m_content->SetHint("最多330個中文字");
    m_content->OnClick = [this] {
        if (m_content->Text() == kContentPlaceholder) m_content->SetText("");
    };

    m_days = &form.Add<ui::ComboBox>(m_panel, "TComboBox_UDday", kDays);
    for (const char* item : kDayItems) m_days->AddItem(item);
    m_days->SetItemIndex(kDefaultDayIndex);

    m_send = &form.Add<ui::SpeedButton>(m_panel, "TSpeedButton_SendUD", kSend, "確定送出");
    m_send->SetHint(kSendMessageHint);
    m_send->OnClick = [this] { Send(); };
}

bool UserMessagePanel::Visible() const {
    return m_panel->Visible();
}

void UserMessagePanel::Open() {
    if (const std::optional<UserMessageDraft> draft = m_session.LoadDraft()) {
        m_nickname->SetText(draft->Nickname);
        m_title->SetText(draft->Title);
        m_content->SetText(draft->Content);
        // A saved day index outside the list falls back to the default.
        m_days->SetItemIndex(draft->DayIndex >= 0 && draft->DayIndex < m_days->Count()
                                 ? draft->DayIndex
                                 : kDefaultDayIndex);
    }
    if (m_content->Text().empty()) m_content->SetText(kContentPlaceholder);
    // A post in progress keeps its sending status across a close and reopen.
    if (m_status->Caption() != kStatusSending) SetStatus(kStatusReady, kStatusColour);
    m_panel->SetVisible(true);
}

void UserMessagePanel::Close() {
    m_panel->SetVisible(false);
}

void UserMessagePanel::PutBackPlaceholders() {
    if (m_nickname->Text().empty()) m_nickname->SetText(kNicknamePlaceholder);
    if (m_title->Text().empty()) m_title->SetText(kTitlePlaceholder);
    if (m_content->Text().empty()) m_content->SetText(kContentPlaceholder);
}

void UserMessagePanel::SetStatus(const std::string& text, ui::TColor colour) {
    m_status->SetCaption(text);
    m_status->SetFontColor(colour);
}

void UserMessagePanel::SetInputsEnabled(bool enabled) {
    m_nickname->SetEnabled(enabled);
    m_title->SetEnabled(enabled);
    m_content->SetEnabled(enabled);
    m_days->SetEnabled(enabled);
    m_send->SetEnabled(enabled);
}

UserMessageDraft UserMessagePanel::CurrentDraft() const {
    const int day = m_days->ItemIndex();
    // With no item chosen, ItemIndex is negative and the default is used.
    return {m_nickname->Text(), m_title->Text(), m_content->Text(),
            day >= 0 ? day : kDefaultDayIndex};
}

void UserMessagePanel::Send() {
    // The button is disabled while a post runs; a second one never starts.
    if (!m_send->Enabled()) return;
    const UserMessageDraft draft = CurrentDraft();
    // A placeholder counts as empty. Nickname and title are required, and the first missing one is
    // reported.
    if (draft.Nickname.empty() || draft.Nickname == kNicknamePlaceholder) {
        SetStatus(kStatusNoNickname, kRefusedColour);
        return;
    }
    if (draft.Title.empty() || draft.Title == kTitlePlaceholder) {
        SetStatus(kStatusNoTitle, kRefusedColour);
        return;
    }
    SetStatus(kStatusSending, kSendingColour);
    SetInputsEnabled(false);
    // Repaints so the sending status and disabled inputs show before the post starts.
    m_form.Update();
    m_sending = draft;
    const bool noContent = draft.Content.empty() || draft.Content == kContentPlaceholder;
    // Content is optional and is replaced by kNoContent when empty; the day index is sent 1-based,
    // so the default 2 posts as 3.
    m_session.StartUserMessagePost(
        {draft.Nickname, draft.Title, noContent ? kNoContent : draft.Content, draft.DayIndex + 1});
}

void UserMessagePanel::PostFinished(PostOutcome outcome) {
    if (outcome == PostOutcome::Succeeded) {
        // On success the panel closes, and the draft that was posted, not whatever is now in the
        // fields, is saved for the next Open.
        Close();
        SetStatus(kStatusReady, kStatusColour);
        m_session.SaveDraft(m_sending);
    } else {
        // On failure the panel stays open with its text for another try; either way the inputs are
        // enabled again.
        SetStatus(kStatusFailed, kFailedColour);
    }
    SetInputsEnabled(true);
}

}  // namespace messages::viewer
