#pragma once
// The viewer's user-message panel TPanel_UD: a nickname, a title, the
// content and the days to publish a "「買賣」訊息" the service broadcasts to
// the suite's users. The three texts hold their placeholders ("暱稱",
// "標題", "詳細說明") until the user clicks into them; the send button
// refuses a message without nickname or title, runs UserMessagePost and
// shows its outcome in the status line; a message sent keeps its texts in
// the draft file "Quenta.ud" for the next one.
#include <string>

#include "messages/QuentaSession.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class ComboBox;
class Edit;
class Form;
class Label;
class Memo;
class Panel;
class SpeedButton;
}  // namespace platform::ui

namespace messages::viewer {

inline constexpr platform::ui::TColor kUserMessagePanelColour = 14991271;
inline constexpr platform::ui::TColor kStatusColour = 5263440;
inline constexpr platform::ui::TColor kRefusedColour = 5840291;
inline constexpr platform::ui::TColor kSendingColour = 6305822;
inline constexpr platform::ui::TColor kFailedColour = 255;

inline constexpr char kNicknamePlaceholder[] = "暱稱";
inline constexpr char kTitlePlaceholder[] = "標題";
inline constexpr char kContentPlaceholder[] = "詳細說明";
inline constexpr char kStatusReady[] = "廣播「買賣」訊息";
inline constexpr char kStatusSending[] = "「買賣」訊息, 傳送中...";
inline constexpr char kStatusNoNickname[] = "請先輸入「暱稱」";
inline constexpr char kStatusNoTitle[] = "請先輸入「標題」";
inline constexpr char kStatusFailed[] = "傳送失敗, 請確認網路連線";
// What a message without content says.
inline constexpr char kNoContent[] = "無詳細說明";

class UserMessagePanel {
public:
    // Adds the hidden panel and its controls to `form` at `bounds`.
    UserMessagePanel(platform::ui::Form& form, const platform::ui::Rect& bounds,
                     QuentaSession& session);

    bool Visible() const;
    // TLabel_SendMsg: the draft's texts (if any), the status line, shown.
    void Open();
    // TSpeedButton_CloseUD.
    void Close();
    // TSpeedButton_SendUD.
    void Send();
    // The session's end of a UserMessagePost.
    void PostFinished(PostOutcome outcome);

private:
    void PutBackPlaceholders();
    void SetStatus(const std::string& text, platform::ui::TColor colour);
    void SetInputsEnabled(bool enabled);
    UserMessageDraft CurrentDraft() const;

    platform::ui::Form& m_form;
    QuentaSession& m_session;
    platform::ui::Panel* m_panel = nullptr;
    platform::ui::Label* m_status = nullptr;
    platform::ui::Edit* m_nickname = nullptr;
    platform::ui::Edit* m_title = nullptr;
    platform::ui::Memo* m_content = nullptr;
    platform::ui::ComboBox* m_days = nullptr;
    platform::ui::SpeedButton* m_send = nullptr;
    platform::ui::SpeedButton* m_close = nullptr;
    UserMessageDraft m_sending;  // what the post under way sends
};

}  // namespace messages::viewer
