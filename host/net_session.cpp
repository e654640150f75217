/*
 * Offers one network provider and makes its transport, from the test factory when one is set, else
 * from CreateEnetTransport.
 */
#include "host/net_session.h"

#include <atomic>

const NetGuid HOST_NET_PROVIDER_GUID = {{0x62, 0x69, 0x72, 0x64, 0x77, 0x6F, 0x6F, 0x64, 0x2D, 0x75, 0x64, 0x70, 0x2D,
                                        0x6E, 0x65, 0x74}};

namespace {

NetTransportFactory g_factory = nullptr;
std::atomic<int> g_unavailable{0};

}  // namespace

void HostNetEnumerateProviders(void (*callback)(const NetGuid* guid, const char* name, void* context), void* context)
{
    if (callback)
        callback(&HOST_NET_PROVIDER_GUID, HOST_NET_PROVIDER_NAME, context);
}

HostResult HostNetCreateTransport(const NetGuid& provider, std::unique_ptr<NetTransport>& out)
{
    // Cleared first, so each refusal below leaves the caller without a transport rather than with
    // an old one.
    out.reset();
    if (!(provider == HOST_NET_PROVIDER_GUID))
        return DPERR_INVALIDPARAMS;
    // Comes before the factory, so a test can make the provider unavailable even with a factory
    // installed.
    if (g_unavailable.load())
        return DPERR_UNAVAILABLE;
    if (g_factory) {
        out = g_factory();
        return out ? DP_OK : DPERR_UNAVAILABLE;
    }
    out = CreateEnetTransport();
    return out ? DP_OK : DPERR_UNAVAILABLE;
}

void SetNetTransportFactoryForTest(NetTransportFactory factory)
{
    g_factory = factory;
}

void SetNetUnavailableForTest(int unavailable)
{
    g_unavailable.store(unavailable ? 1 : 0);
}
std::unique_ptr<NetTransport> CreateEnetTransport() { return nullptr; }
