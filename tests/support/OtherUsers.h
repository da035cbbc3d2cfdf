// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Who a piece of work runs as: root, or a user with its group and further
// groups, as the program would run.
struct Ids
{
    uid_t user = 0;
    gid_t group = 0;
    std::vector<gid_t> groups;
};

constexpr uid_t kNobody = 65534;
// Ids that no account of the machine uses, for files of a third user.
constexpr uid_t kOtherUser = 12345;
constexpr gid_t kSharedGroup = 12346;

// Starts work in a child process, with the given ids unless they are this
// process's own; the child's id, or -1. The child's result is 0 to 127, 255
// when it could not take the ids.
inline pid_t startAs(const Ids &ids, const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    if (ids.user != ::geteuid()
        && (::setgroups(ids.groups.size(), ids.groups.data()) != 0 || ::setresgid(ids.group, ids.group, ids.group) != 0
            || ::setresuid(ids.user, ids.user, ids.user) != 0))
        ::_exit(255);
    try {
        ::_exit(work());
    } catch (...) {
        ::_exit(255);
    }
}

// The result of a child that startAs started, or -1 when it did not end by
// itself or with a result above 127.
inline int resultOf(pid_t child)
{
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 127)
        return -1;
    return WEXITSTATUS(status);
}

// Runs work in a child process as startAs does and waits for its result.
inline int runAs(const Ids &ids, const std::function<int()> &work)
{
    return resultOf(startAs(ids, work));
}
