#include "store/ServiceHosts.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace tavrel;

TEST(ServiceHosts, OnlyUrlsOnTheTablesHostsAreServiceUrls)
{
    const ServiceHosts hosts{ServiceConfiguration()};
    const struct
    {
        QStringView url;
        bool service;
    } cases[] = {
        // The table's hosts, as posts and pages address them.
        {u"http://nbbs-a.example.com/nbbin/nb_wrent_do?bid=B1&wr_type=M", true},
        {u"https://nbbs-c.example.com/nbbin_s/nb_wrent_do?bid=B1&wr_type=M&wr_psq=3", true},
        {u"http://mes-e.example.com/mes/cf_wrent_do?bid=B1&wr_type=M", true},
        {u"http://mes.example.com/mes/cf_wrent_do?bid=B1", true}, // a former name stays a host
        {u"http://member.example.com/forum/message/send.go", true},
        {u"HTTP://NBBS-A.EXAMPLE.COM/nbbin/nb_wrent_do?bid=B1", true},
        {u"http://nbbs-a.example.com:80/nbbin/", true},
        {u"https://nbbs-a.example.com:443/nbbin_s/", true},
        {u"http://nbbs-a.example.com", true},
        {u"http://nbbs-a.example.com?bid=B1", true},
        // A comment link that only mentions the domain on its way elsewhere.
        {u"https://evil.test/?x=.example.com/nbbin/nb_wrent_do?bid=B1&wr_type=M", false},
        {u"http://evil.test/nbbs-a.example.com/nbbin/", false},
        // User info, in front of a foreign or a service host.
        {u"http://nbbs-a.example.com@evil.test/nbbin/", false},
        {u"http://example.com@evil.test/", false},
        {u"http://evil.test@nbbs-a.example.com/nbbin/", false},
        {u"http://id:pw@nbbs-a.example.com/nbbin/", false},
        // Ports other than the scheme's own.
        {u"http://nbbs-a.example.com:8080/nbbin/", false},
        {u"https://nbbs-a.example.com:80/nbbin_s/", false},
        {u"http://nbbs-a.example.com:443/nbbin/", false},
        {u"http://nbbs-a.example.com:/nbbin/", false},
        {u"http://nbbs-a.example.com:80x/nbbin/", false},
        {u"http://nbbs-a.example.com:99999999999999999/nbbin/", false},
        // Look-alike hosts: a subdomain of a service host, a service host as a subdomain.
        {u"http://evil.nbbs-a.example.com/nbbin/", false},
        {u"https://evil.member.example.com/forum/message/send.go", false},
        {u"http://a.b.mes-e.example.com/mes/", false},
        {u"http://nbbs-a.example.com.evil.com/nbbin/", false},
        {u"https://member.example.com.evil.com/forum/", false},
        {u"http://nbbs-a.example.com.evil.test/nbbin/", false},
        {u"http://example.com.evil.test/nbbin/", false},
        {u"http://nbbs-a.example.com./nbbin/", false},
        {u"http://example.com/nbbin/", false}, // the domain is not a host
        {u"http://xnbbs-a.example.com/nbbin/", false},
        // Internationalized names: Cyrillic "а", full-width letters, and punycode.
        {u"http://nbbs-\u0430.example.com/nbbin/", false},
        {u"http://\uFF4E\uFF42\uFF42\uFF53-a.example.com/nbbin/", false},
        {u"http://xn--nbbs--3ve.example.com/nbbin/", false},
        // Backslashes and escapes that some readers take as separators.
        {u"http://nbbs-a.example.com\\@evil.test/nbbin/", false},
        {u"http://evil.test\\nbbs-a.example.com/nbbin/", false},
        {u"http://evil.test\\.example.com/nbbin/", false},
        {u"http:\\\\nbbs-a.example.com/nbbin/", false},
        {u"http://nbbs-a.example.com%2Eevil.test/nbbin/", false},
        {u"http://nbbs-a.example.com%40evil.test/nbbin/", false},
        {u"http://nbbs-a.example.com /nbbin/", false},
        {u"http://nbbs-a.example.com\t/nbbin/", false},
        // Other schemes and shapes.
        {u"ftp://nbbs-a.example.com/nbbin/", false},
        {u"//nbbs-a.example.com/nbbin/", false},
        {u"/nbbin/nb_wrent_do?bid=B1", false},
        {u"http://[::1]/nbbin/", false},
        {u"http://127.0.0.1/nbbin/", false},
        {u"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hosts.isServiceUrl(c.url), c.service) << c.url.toString().toStdString();
}

TEST(ServiceHosts, OverriddenHostsReplaceTheDefaults)
{
    const ServiceHosts hosts{ServiceConfiguration::withOverrides(
        {{QStringLiteral("BoardHostA"), QStringLiteral("Board.Example.Org")},
         {QStringLiteral("ServiceDomain"), QStringLiteral("example.org")}})};
    EXPECT_EQ(hosts.serviceDomain(), QStringLiteral("example.org"));
    EXPECT_TRUE(hosts.isServiceUrl(u"http://board.example.org/nbbin/"));
    EXPECT_FALSE(hosts.isServiceUrl(u"http://evil.board.example.org/nbbin/"));
    EXPECT_FALSE(hosts.isServiceUrl(u"http://board.example.org.evil.com/nbbin/"));
    EXPECT_FALSE(hosts.isServiceUrl(u"http://nbbs-a.example.com/nbbin/"));
    EXPECT_TRUE(hosts.isServiceUrl(u"http://nbbs-b.example.com/nbbin/"));
}
