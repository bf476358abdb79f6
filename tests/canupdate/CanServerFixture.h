#pragma once

// The update server stand-in on 127.0.0.1 with its one account, and a loader pointed at it with
// short limits (the stand-in's stall and drip faults end on them).

#include "GoldenBoot.h"

#include "canupdate/Can_loader.h"
#include "tools/sim/SimCanUpdateServer.h"

#include <memory>

namespace CanServerFixture
{

inline const QByteArray kLogin = "demo";
inline const QByteArray kPassword = "secret";

inline TCan_boot_inf boot()
{
    return goldenBoot();
}

inline TCanLoaderLimits shortLimits()
{
    TCanLoaderLimits l;
    l.idleTimeoutMs = 1500;
    l.attemptDeadlineMs = 5000;
    return l;
}

struct Stand {
    SimCanUpdateServer server;
    quint16 port = 0;
    Stand()
    {
        server.setAccount(kLogin, kPassword);
        port = server.start();
    }
    TCanServer address() const
    {
        TCanServer s;
        s.address = TServerAddress{QStringLiteral("127.0.0.1"), port};
        return s;
    }
    std::unique_ptr<Can_loader> loader(const QByteArray &password = kPassword) const
    {
        auto l = std::make_unique<Can_loader>(address());
        l->setLimits(shortLimits());
        l->set_account(QString::fromUtf8(kLogin), QString::fromUtf8(password));
        return l;
    }
};

} // namespace CanServerFixture
