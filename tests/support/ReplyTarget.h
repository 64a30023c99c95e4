#pragma once
// A node that collects the replies of requests a test sends itself (login, purchase results,
// resends): each reply's result code and detail, in order.
#include "Classes/core/cResponse.h"

#include "engine/node/Node.h"

#include <json/json.h>

#include <vector>

namespace eng {
namespace test {

class ReplyTarget : public eng::Node {
public:
    static ReplyTarget* create() {
        auto* t = new ReplyTarget();
        t->init();
        t->autorelease();
        return t;
    }
    void onReply(eng::Node*, void* data) {
        cResponse response(data);
        results.push_back(response.getSuccess());
        details.push_back(response.getValue());
    }
    std::vector<int> results;
    std::vector<Json::Value> details;
};

} // namespace test
} // namespace eng
