#pragma once

// Tests run as root on some machines, and root reads and writes a file whatever its mode says. While a
// NoOverride lives, the calling thread lacks the rights that let it (they are the thread's own), so a file
// of mode 000 or 0444 refuses it as it refuses any user; afterwards the thread has them back.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class NoOverride {
public:
    NoOverride() {
        EXPECT_EQ(::syscall(SYS_capget, &header_, held_), 0);
        __user_cap_data_struct lowered[2] = {held_[0], held_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        EXPECT_EQ(::syscall(SYS_capset, &header_, lowered), 0);
    }
    ~NoOverride() { EXPECT_EQ(::syscall(SYS_capset, &header_, held_), 0); }
    NoOverride(const NoOverride&) = delete;
    NoOverride& operator=(const NoOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct held_[2]{};
};
