#pragma once

// Arc tangent and decimal logarithm of extended values for the per-point formulas of a sweep.
//
// Where long double is the 80-bit x87 format (x86 with GCC or Clang):
// - the arc tangent is reduced to within 1/128 of a table point, atan(t) = atan(c) +
//   atan((t - c) / (1 + t c)), and five terms of the series finish it. That is plain arithmetic the
//   processor overlaps between the points of a sweep, several times faster than the microcoded FPATAN
//   the C library runs, and within about two units of the last place of it;
// - the logarithm likewise: the significand is reduced to within 1/128 of a table point and five
//   terms of the atanh series give the logarithm of the rest.
// Zeros, infinities, NaN, denormals and every other platform go to the C library.

#include <cfloat>
#include <cmath>

#include "core/extended.h"

namespace corvane {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define CORVANE_X87_ELEMENTARY 1

namespace detail {

// atan(j / 64), j = 0 ... 64, to the 64-bit significand (as the C library gives them).
inline constexpr Extended kAtanTable[65] = {
    0L,
    0.0156237286204768308029L,
    0.0312398334302682762529L,
    0.0468407129159696537518L,
    0.0624188099959573484747L,
    0.077966633831542306566L,
    0.0934767811585894635074L,
    0.108941956989865799839L,
    0.124354994546761435033L,
    0.139708874289163645187L,
    0.1549967419239409823L,
    0.170211925285474404494L,
    0.18534794999569476488L,
    0.200398553825878514658L,
    0.215357699697738048025L,
    0.230219587276843730246L,
    0.244978663126864154166L,
    0.259629629408257531036L,
    0.274167451119658797605L,
    0.288587361894077395623L,
    0.302884868374971405567L,
    0.317055753209147009802L,
    0.331096076704132094955L,
    0.345002177207105108876L,
    0.358770670270572220408L,
    0.372398446676754221935L,
    0.385882669398073775908L,
    0.399220769575252565619L,
    0.412410441597387306893L,
    0.425449637370042289537L,
    0.438336559857957805452L,
    0.451069655988523476365L,
    0.463647609000806116202L,
    0.476069330322761234084L,
    0.488333951056405523856L,
    0.500440813147294114049L,
    0.512389460310737706651L,
    0.524179628782913248331L,
    0.535811237960463700267L,
    0.547284380987436973971L,
    0.558599315343562435952L,
    0.56975645348297844332L,
    0.580756353567670399198L,
    0.591599710335111433164L,
    0.602287346134964181668L,
    0.612820202165241325145L,
    0.623199329934065930994L,
    0.633425882969144566292L,
    0.643501108793284386797L,
    0.653426341180761962842L,
    0.663202992706093255387L,
    0.672832547593763189331L,
    0.682316554874748078252L,
    0.691656621853199862966L,
    0.700854407884450172439L,
    0.709911618463524861193L,
    0.718829999621624505428L,
    0.727611332626510678762L,
    0.736257428981428131752L,
    0.74477012571607518576L,
    0.75315128096219438955L,
    0.761402769805578426439L,
    0.769526480405658260431L,
    0.77752431037334776673L,
    0.785398163397448309628L,
};

// atan(t) for 0 <= t <= 1.
inline Extended atanUnit(Extended t) {
    const int j = static_cast<int>(static_cast<double>(t) * 64 + 0.5);
    const Extended c = j * 0.015625L;
    const Extended u = (t - c) / (1 + t * c);
    const Extended u2 = u * u;
    return kAtanTable[j] + u * (1 - u2 * (1.0L / 3 - u2 * (1.0L / 5 - u2 * (1.0L / 7 - u2 * (1.0L / 9)))));
}

// log10(j / 64), j = 48 ... 96 (index j - 48), to the 64-bit significand (as the C library gives them).
inline constexpr Extended kLog10Table[49] = {
    -0.124938736608299953138L,
    -0.115983893955373509866L,
    -0.107209969647868366498L,
    -0.0986097978859508054515L,
    -0.0901766303490880116554L,
    -0.0819041043830981256522L,
    -0.0737862141609186641898L,
    -0.0658172844896433257509L,
    -0.0579919469776867549328L,
    -0.0503051183113957724546L,
    -0.0427519804209498887365L,
    -0.0353279623417429810226L,
    -0.0280287236002435387748L,
    -0.0208501389731201373975L,
    -0.0137882844856332964029L,
    -0.00683942453030546598031L,
    0.0L,
    0.00673338265896840271039L,
    0.0133639615579815019768L,
    0.0198948287169392628679L,
    0.026328938722349147687L,
    0.03266911675336814488L,
    0.0389180660303696594309L,
    0.0450783747351881148106L,
    0.0511525224473812889521L,
    0.0571428861365687297961L,
    0.063051745747089020744L,
    0.0688812894078128755889L,
    0.0746336182969041806839L,
    0.080310751188594700185L,
    0.0859146287065932304385L,
    0.0914471173065542567164L,
    0.0969100130080564143637L,
    0.102305044894762577904L,
    0.107633878399829518448L,
    0.112898118392186732555L,
    0.118099312077994487154L,
    0.123238951730405562051L,
    0.128318477259680550339L,
    0.133339278634731353351L,
    0.138302698166281455111L,
    0.143210032661025613444L,
    0.148062535455437703312L,
    0.152861418337206428637L,
    0.157607853361668098015L,
    0.162302974570047945683L,
    0.166947879615811488346L,
    0.171543631304960595048L,
    0.176091259055681242094L,
};

inline bool ordinaryMagnitude(Extended a) { return a > 1e-4900L && a < 1e4900L; }

}  // namespace detail

inline Extended atan2Ext(Extended y, Extended x) {
    constexpr Extended kHalfPi = 1.57079632679489661923132169163975144L;
    constexpr Extended kPiExt = 3.14159265358979323846264338327950288L;
    const Extended ax = std::fabs(x), ay = std::fabs(y);
    if (!detail::ordinaryMagnitude(ax) || !detail::ordinaryMagnitude(ay)) return std::atan2(y, x);
    Extended r = ay <= ax ? detail::atanUnit(ay / ax) : kHalfPi - detail::atanUnit(ax / ay);
    if (x < 0) r = kPiExt - r;
    return y < 0 ? -r : r;
}

inline Extended atanExt(Extended x) { return atan2Ext(x, 1.0L); }

inline Extended log10Ext(Extended x) {
    constexpr Extended kLog10Of2 = 0.301029995663981195213738894724493027L;
    constexpr Extended kLog10OfE = 0.434294481903251827651128918916605082L;
    if (!detail::ordinaryMagnitude(x)) return std::log10(x);  // zero, negative, inf, NaN, denormal
    // x = s 2^e with s in [0.75, 1.5), so that x near 1 has e = 0 and nothing cancels; s lies within
    // 1/128 of c = j / 64; ln(s / c) = 2 atanh(u), u = (s - c) / (s + c), |u| <= 1/192, five terms.
    Extended s, e;
    asm("fxtract" : "=t"(s), "=u"(e) : "0"(x));  // s in [1, 2)
    if (s >= 1.5L) {
        s *= 0.5L;
        e += 1;
    }
    const int j = static_cast<int>(static_cast<double>(s) * 64 + 0.5);
    const Extended c = j * 0.015625L;
    const Extended u = (s - c) / (s + c);
    const Extended u2 = u * u;
    const Extended lnRatio = 2 * u * (1 + u2 * (1.0L / 3 + u2 * (1.0L / 5 + u2 * (1.0L / 7 + u2 * (1.0L / 9)))));
    return (e * kLog10Of2 + detail::kLog10Table[j - 48]) + lnRatio * kLog10OfE;
}

#else
inline Extended atan2Ext(Extended y, Extended x) { return std::atan2(y, x); }
inline Extended atanExt(Extended x) { return std::atan(x); }
inline Extended log10Ext(Extended x) { return std::log10(x); }
#endif

}  // namespace corvane
