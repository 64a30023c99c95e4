#pragma once
// The base of the popups that offer a post to the player's LINE timeline (the weekly medal
// congratulation and the level-up popup). They differ only in the values of a small table (the
// reward entry they read, the texts, the post number and image, the request keys and where the
// reward notice goes), which each popup gives through the hooks below; the flow is one:
//
//   enter -> setUpBadge (reward badge, check mark, post flag)
//   OK / brag -> onTimelineOk (confirmation) -> onSendTimeline (cKakao::timeline)
//   platform answer -> onTimeline: failure toast, or success toast and "timeline" (once)
//   reply -> account updated, "changecash", the reward notice (showRewardNotice)
//
// The reward shown is always the one the account's timeline reward record offers, read afresh
// at every step; the "timeline" reply only carries the new balances.
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"

#include <cstdint>
#include <string>
#include <vector>

class cTimelinePostLayer : public cPopupLayer, public cKakaoObserver {
public:
    static constexpr int kBadgeTag = 10000;
    static constexpr int kHiddenTag = 20000;
    static constexpr int kCheckTag = 10001;
    static constexpr int kRewardTextTag = 10002;
    static constexpr int kRewardText2Tag = 10003;
    static constexpr int kTopZ = 999;
    static constexpr const char* kEffectLayout = "result_ccb/squib.ccbi";

    // One entry of the account's timeline reward record.
    struct sOffer {
        bool on = false;
        int amount = 0;
    };
    // What one post hands to the platform.
    struct sPost {
        int64_t number = 0;
        std::string text1, text2, text3;
        std::string image;
    };
    // The address of a post image: the "timeline" folder of the game's content folder.
    static std::string imageAddress(const char* file);

    ~cTimelinePostLayer() override;

    // The check box: flips the check mark and the post flag with it (nothing without the mark).
    void onItemNonToday(eng::Ref* sender);
    // The confirmation: the many-text box while the entry is on offer, else the one-text box;
    // OK posts, Cancel closes the popup.
    void onTimelineOk();
    // Posts to the platform; nothing more happens until it answers.
    void onSendTimeline();
    void onTimeline(const sKakaoArg& arg) override;
    // "timeline" with the popup's keys; sent once per popup.
    void onRequestTimeline();
    // The popup's own close.
    virtual void onClose() = 0;

    bool isPostFlag() const { return m_postFlag; }
    bool isTimelineRequested() const { return m_requested; }
    // The post the popup would send now.
    virtual sPost makePost() const = 0;
    // The entry of the record this popup offers, read now.
    virtual sOffer readOffer() const = 0;
    // The texts of the confirmation: one text when off offer, three or four when on.
    virtual std::vector<std::string> confirmationTexts(const sOffer& offer) const = 0;

protected:
    virtual std::string badgeText(int amount) const = 0;
    virtual void putRequestKeys(cRequest& request) const = 0;
    virtual SEL_ReplyMethod replyMethod() const = 0;
    // Builds and attaches the reward notice after a paid post.
    virtual void showRewardNotice(int amount) = 0;
    // A successful post, before its toast.
    virtual void onPosted() {}
    // After the "timeline" reply, whatever its result.
    virtual void onTimelineReplied() {}

    // Hides the badge, then shows it while the entry is on offer; a linked account also gets the
    // reward texts, the check mark and the post flag.
    void setUpBadge();
    // The body of the popups' reply methods.
    void timelineReplied(void* data);
    // The text of a label of any kind; other nodes and null are left alone.
    static void setLabelString(eng::Node* node, const std::string& text);
    // The ends of the popups' own sequences: the opening ("Default Timeline") adds the celebration
    // effect, "exit" closes the popup (which may be destroyed inside).
    void sequenceEnded(const char* name);
    // The effect at once for a layout without an opening (manager null or without it).
    void openWithoutSequence(eng::CCBAnimationManager* manager);

private:
    bool m_postFlag = false;
    bool m_requested = false;
};
