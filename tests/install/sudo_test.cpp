/*
 * Runs the installer as root on behalf of an unprivileged user, the way it runs under sudo. It
 * checks that per-user files end up owned by that user while machine files stay root's. The
 * fixture skips unless the test runs as root and a non-root "nobody" account exists. It then
 * builds a TrialMachine whose layout names that user as owner and lets tests run shell commands as
 * the user through setpriv. The link test replants a symbolic link at each step of the user's
 * paths and checks that root's files behind it are left alone.
 */
#include "install_fixture.h"

#include "install/store_keys.h"
#include "store/file_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace pesavia::test {
namespace {

// Run through sudo, the installer does the user's part with the user's own identity. The user here is a
// real one ("nobody"), and the links are planted by that user.
class SudoInstallTest : public InstallTest {
  protected:
    // Filled in SetUp from the "nobody" entry.
    uid_t uid = 0;
    gid_t gid = 0;
    // Built only at the end of SetUp, once the owner is known, so it stays empty in a skipped
    // test.
    std::optional<TrialMachine> sudo;

    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user: run as root to check sudo";
        const passwd* pw = ::getpwnam("nobody");
        if (!pw || pw->pw_uid == 0) GTEST_SKIP() << "no unprivileged user \"nobody\" to act as";
        uid = pw->pw_uid;
        gid = pw->pw_gid;
        // The user reaches their home folder through the test's folder, and owns it.
        ::chmod(tmp.path().c_str(), 0755);
        std::filesystem::create_directories(home);
        ASSERT_EQ(::chown(home.c_str(), uid, gid), 0);
        LinuxLayout layout = Layout();
        // The owner's group list holds just the primary group here.
        layout.owner = LinuxLayout::Owner{uid, gid, {gid}};
        sudo.emplace(layout);
    }
    // Runs a shell command as the user.
    void AsUser(const std::string& command) {
        // The command is wrapped in single quotes, so it must not contain one itself.
        // --clear-groups drops root's supplementary groups.
        const std::string line = "setpriv --reuid=" + std::to_string(uid) +
                                 " --regid=" + std::to_string(gid) + " --clear-groups sh -c '" + command +
                                 "'";
        ASSERT_EQ(std::system(line.c_str()), 0) << line;
    }
    // Runs a full install, clicking the folder window's Next as soon as it opens, and keeps the
    // messages shown for assertion output. Returns whether the installer failed.
    bool InstallAsRoot() {
        FakeDesktop seen;
        seen.executableDir = disk;
        TForm1 setup(*sudo, seen);
        seen.onNextModal<TFormInstall>([](TFormInstall& form) { form.NextButton.click(); });
        setup.NextButton.click();
        messages = seen.texts();
        return setup.Failed();
    }
    std::vector<std::string> messages;
    // lstat judges a link by its own owner, not by its target's.
    std::pair<uid_t, gid_t> Owner(const std::string& path) const {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return {st.st_uid, st.st_gid};
    }
};

// The completion message shows the regional settings were taken as a change, even though the
// user's process wrote them.
TEST_F(SudoInstallTest, whatIsKeptPerUserIsWrittenByTheUser) {
    EXPECT_FALSE(InstallAsRoot()) << testing::PrintToString(messages);
    // The change to the user's settings is seen, although the user's process made it.
    EXPECT_EQ(messages,
              std::vector<std::string>{"Installation terminée\rVous devez redémarrer votre ordinateur pour "
                                       "que toutes les modifications soient prises en compte"});
    for (const std::string& path : {home + "/Documents", home + "/Documents/log_Pesavia_install.txt",
                                    home + "/.config/Pesavia", home + "/.config/Pesavia/registre.ini"})
        EXPECT_EQ(Owner(path), std::make_pair(uid, gid)) << path;
    // Program files and the machine store, written by root, stay owned by root.
    for (const std::string& path :
         {root + "/opt/Pesavia/pesavia.exe", root + "/etc/xdg/Pesavia/registre.ini"})
        EXPECT_EQ(Owner(path), std::make_pair(uid_t{0}, gid_t{0})) << path;
    // The user's settings must not appear in the machine store.
    EXPECT_EQ(ReadAll(root + "/etc/xdg/Pesavia/registre.ini").find("sShortDate"), std::string::npos);
}

// Each case plants one link on the way to the user store or the log, pointing into a folder only
// root may write. After the install both files there must still read "intact", be owned by root,
// and be the folder's only two entries.
TEST_F(SudoInstallTest, aLinkPlantedAtAnyStepLeadsRootNowhere) {
    // A folder only root may write, with files root would replace if it followed the user's links.
    const std::string victim = tmp.path() + "victime";
    struct Case {
        std::string link, target;
    } cases[] = {
        {home + "/.config", victim},
        {home + "/.config/Pesavia", victim},
        {home + "/.config/Pesavia/registre.ini", victim + "/registre.ini"},
        {home + "/Documents", victim},
        {home + "/Documents/log_Pesavia_install.txt", victim + "/log_Pesavia_install.txt"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh root, victim folder and user folders, so one planted link
        // cannot affect the next case.
        std::filesystem::remove_all(root);
        std::filesystem::remove_all(victim);
        AsUser("rm -rf " + home + "/.config " + home + "/Documents");
        std::filesystem::create_directories(victim);
        WriteAll(victim + "/registre.ini", "intact");
        WriteAll(victim + "/log_Pesavia_install.txt", "intact");
        // The link is made by the user, so it is the user's own link.
        AsUser("mkdir -p " + FolderOf(c.link) + " && ln -s " + c.target + " " + c.link);

        // The outcome is not checked; only what happens behind the link matters.
        InstallAsRoot();
        for (const char* name : {"registre.ini", "log_Pesavia_install.txt"}) {
            EXPECT_EQ(ReadAll(victim + "/" + name), "intact") << c.link;
            EXPECT_EQ(Owner(victim + "/" + name).first, 0u) << c.link;
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(victim), {}), 2) << c.link;
        EXPECT_EQ(Owner(victim).first, 0u);
    }
}

// LinuxLayoutFromEnvironment takes the owner and home from the account named in SUDO_USER and the
// machine store's place from PESAVIA_INSTALL_ROOT. Both variables are cleared right after, so
// later tests see neither.
TEST_F(SudoInstallTest, theLayoutIsTheUsersWhoRanSudo) {
    setenv("SUDO_USER", "nobody", 1);
    setenv("PESAVIA_INSTALL_ROOT", root.c_str(), 1);
    const LinuxLayout layout = LinuxLayoutFromEnvironment();
    unsetenv("SUDO_USER");
    unsetenv("PESAVIA_INSTALL_ROOT");
    ASSERT_TRUE(layout.owner.has_value());
    EXPECT_EQ(layout.owner->uid, uid);
    EXPECT_EQ(layout.owner->gid, gid);
    // The owner's groups must include the primary group.
    EXPECT_NE(std::find(layout.owner->groups.begin(), layout.owner->groups.end(), gid),
              layout.owner->groups.end());
    EXPECT_EQ(layout.userHome, ::getpwnam("nobody")->pw_dir);
    EXPECT_EQ(layout.userStore, layout.userHome + "/.config/Pesavia/registre.ini");
    EXPECT_EQ(layout.machineStore, root + "/etc/xdg/Pesavia/registre.ini");
}

} // namespace
} // namespace pesavia::test
