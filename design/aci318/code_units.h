#pragma once
// The rules of ACI 318-19 work in newtons and millimetres (stresses in MPa). The code gives many
// of its formulas twice, once for SI and once for inch-pound units, with constants that are
// rounded separately (0.17·λ·√f'c MPa against 2·λ·√f'c psi, which is 0.166·λ·√f'c MPa): a
// design follows the set of the units it is shown in, as an engineer working in those units
// would. Every such constant is given here in both forms, the inch-pound one converted to MPa.
namespace kaldex::aci318 {

enum class CodeUnits { si, us };

inline constexpr double kPsiPerMpa = 145.037737730209;  // 1 MPa = 145.04 psi
inline constexpr double kMmPerInch = 25.4;

// k·√f'c as a stress in MPa, with f'c in MPa: k_si·√f'c (SI) or k_us·√(f'c in psi) psi (US).
double root_fc_stress(CodeUnits u, double k_si, double k_us, double fc);
// A length of the code's: `si` millimetres or `us` inches, in millimetres.
double code_length(CodeUnits u, double si_mm, double us_inch);
// A stress of the code's: `si` MPa or `us` psi, in MPa.
double code_stress(CodeUnits u, double si_mpa, double us_psi);

// Modulus of elasticity of normal-weight concrete (19.2.2.1(b)): 4700·√f'c MPa or 57 000·√f'c psi.
double concrete_modulus(CodeUnits u, double fc);
// Modulus of rupture (19.2.3.1): 0.62·λ·√f'c MPa or 7.5·λ·√f'c psi.
double modulus_of_rupture(CodeUnits u, double fc, double lambda);

inline constexpr double kSteelModulus = 200000;   // Es, MPa (20.2.2.2)
inline constexpr double kConcreteStrain = 0.003;  // εcu (22.2.2.1)

}  // namespace kaldex::aci318
