#pragma once

#include <QString>

namespace engine::detail {

// The table files this process has judged damaged: SQLite would go on writing the pages of such a file that
// it can still read, into a broken tree. The judgement holds while the name leads to the same file,
// unchanged (device, inode, size, modification and change time): a restore puts another file in its place
// or rewrites it.
void judgeDamaged(const QString& path);
// Throws Damaged when path has been judged damaged: such a file takes no write until it is restored.
void refuseWriteIfDamaged(const QString& path, const QString& sql = {});

} // namespace engine::detail
