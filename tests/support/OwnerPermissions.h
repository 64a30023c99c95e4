#pragma once
// File modes as an app's own user meets them, for in-process tests run by the superuser: while
// it lives, the calling thread works without the capabilities that let it read, write or search
// past a file's mode bits (a file of mode 000 cannot be opened, a folder of mode 0555 takes no
// new file). For any other user the modes apply anyway and this changes nothing. The thread's
// capabilities come back when it goes.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace eng {
namespace test {

class OwnerPermissions {
public:
    OwnerPermissions() {
        if (::geteuid() != 0 || ::syscall(SYS_capget, &m_header, m_saved) != 0) return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        reduced[0].effective &= ~mask;
        m_dropped = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~OwnerPermissions() {
        if (m_dropped) ::syscall(SYS_capset, &m_header, m_saved);
    }
    OwnerPermissions(const OwnerPermissions&) = delete;
    OwnerPermissions& operator=(const OwnerPermissions&) = delete;
    // Whether the modes hold for this thread now.
    bool active() const { return ::geteuid() != 0 || m_dropped; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

} // namespace test
} // namespace eng
