#pragma once

#include <QString>

namespace ionora::progress {

// What a school's administrator sets for everyone, in the install folder's ionora.conf
// (INI; the package reaches it from /etc/ionora/ionora.conf by a link). A missing file,
// or a missing key, means the default.
struct ProgramSettings {
    bool record = true;  // [progress] record: whether answers are recorded at all
    QString classFolder; // [class] folder: where students' results files are kept
    QString emailDomain; // [class] email-domain: the gradebook's e-mail column

    static ProgramSettings fromInstallFolder(const QString& installFolder);
};

} // namespace ionora::progress
