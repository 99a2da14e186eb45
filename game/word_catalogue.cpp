/*
 * Builds the table that leads from a category id to the NameGenerator member functions filling its
 * words, one sequence per language. The entries hold member pointers, not words, so nothing is
 * filled here: a caller picks the english or spanish vector and invokes its pointers in order on a
 * NameGenerator of its own. An entry's place in the initialiser is its id, so inserting or
 * removing one in the middle would renumber all the later categories.
 */
#include "game/word_catalogue.h"

namespace frente {

namespace {

// A category whose lists are the same in both languages (names of people, brands, titles).
CategoryLists both(std::vector<FillOperation> lists) {
  // The parameter is copied into both members, so the two vectors start equal but are independent.
  // With two pointers A and B, english and spanish each become {A, B}.
  return {lists, lists};
}

}  // namespace

// The size 30 gives ids 0 to 29 and is repeated in the header's declaration, so both must change
// together. One entry too many fails to compile, but one too few compiles and leaves the last id
// with two empty vectors. Indexing with [] is unchecked, so a caller must keep its id within the
// range.
const std::array<CategoryLists, 30>& categoryCatalogue() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost nothing. The order inside a vector is the order of filling: id 20 runs
  // its lists as 1, 3, 2 in both languages, while id 22 runs 1, 2, 3. The trailing numbers are
  // only comments and must be kept in step by hand.
  static const std::array<CategoryLists, 30> catalogue{{
      {},  // 0: the player's own list
      {{&NameGenerator::rellenarListaSitiosEN}, {&NameGenerator::rellenarListaSitios}},  // 1
      {{&NameGenerator::rellenarListaPaisesEN1, &NameGenerator::rellenarListaPaisesEN2,
        &NameGenerator::rellenarListaPaisesEN3},
       {&NameGenerator::rellenarListaPaises1, &NameGenerator::rellenarListaPaises2,
        &NameGenerator::rellenarListaPaises3}},  // 2
      {{&NameGenerator::rellenarListaHerramientasEN},
       {&NameGenerator::rellenarListaHerramientas}},                                         // 3
      {{&NameGenerator::rellenarListaCosasEN}, {&NameGenerator::rellenarListaCosas}},        // 4
      {{&NameGenerator::rellenarListaAnimalesEN}, {&NameGenerator::rellenarListaAnimales}},  // 5
      {{&NameGenerator::rellenarListaMaterialesEN},
       {&NameGenerator::rellenarListaMateriales}},                                         // 6
      both({&NameGenerator::rellenarListaMarcas}),                                         // 7
      {{&NameGenerator::rellenarListaColoresEN}, {&NameGenerator::rellenarListaColores}},  // 8
      {{&NameGenerator::rellenarListaComidaEN}, {&NameGenerator::rellenarListaComida}},    // 9
      {{&NameGenerator::rellenarListaCosasCocinaEN},
       {&NameGenerator::rellenarListaCosasCocina}},  // 10
      {{&NameGenerator::rellenarListaProfesionesEN},
       {&NameGenerator::rellenarListaProfesiones}},  // 11
      both({&NameGenerator::rellenarListaGrupos1, &NameGenerator::rellenarListaGrupos2,
            &NameGenerator::rellenarListaGrupos3}),  // 12
      both({&NameGenerator::rellenarListaKpop}),     // 13
      both({&NameGenerator::rellenarListaFamosos1, &NameGenerator::rellenarListaFamosos2,
            &NameGenerator::rellenarListaFamosos3}),                                     // 14
      {{&NameGenerator::rellenarListaSeriesEN}, {&NameGenerator::rellenarListaSeries}},  // 15
      both({&NameGenerator::rellenarListaNBA}),                                          // 16
      both({&NameGenerator::rellenarListaWWE}),                                          // 17
      both({&NameGenerator::rellenarListaStarWars}),                                     // 18
      both({&NameGenerator::rellenarListaHarry}),                                        // 19
      {{&NameGenerator::rellenarListaPeliculasEN1, &NameGenerator::rellenarListaPeliculasEN3,
        &NameGenerator::rellenarListaPeliculasEN2},
       {&NameGenerator::rellenarListaPeliculas1, &NameGenerator::rellenarListaPeliculas3,
        &NameGenerator::rellenarListaPeliculas2}},  // 20
      both({&NameGenerator::rellenarListaDulces}),  // 21
      {{&NameGenerator::rellenarListaPeliculasInfantilEN1,
        &NameGenerator::rellenarListaPeliculasInfantilEN2,
        &NameGenerator::rellenarListaPeliculasInfantilEN3},
       {&NameGenerator::rellenarListaPeliculasInfantil1,
        &NameGenerator::rellenarListaPeliculasInfantil2,
        &NameGenerator::rellenarListaPeliculasInfantil3}},  // 22
      {{&NameGenerator::rellenarListaPersonajesEN},
       {&NameGenerator::rellenarListaPersonajes}},  // 23
      both({&NameGenerator::rellenarListaJuegosClasicos1,
            &NameGenerator::rellenarListaJuegosClasicos2}),  // 24
      both({&NameGenerator::rellenarListaSuperheroes1, &NameGenerator::rellenarListaSuperheroes2,
            &NameGenerator::rellenarListaSuperheroes3}),                                   // 25
      both({&NameGenerator::rellenarListarPokemon}),                                       // 26
      both({&NameGenerator::rellenarListaChampions}),                                      // 27
      both({&NameGenerator::rellenarListaJuegos1, &NameGenerator::rellenarListaJuegos2}),  // 28
      both({&NameGenerator::rellenarListaAnime}),                                          // 29
  }};
  return catalogue;
}

}  // namespace frente
