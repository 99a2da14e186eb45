#include "game/word_catalogue.h"

namespace frente {

const std::array<CategoryLists, 30>& categoryCatalogue() {
  static const std::array<CategoryLists, 30> catalogue{{
      {{}, {}},  // 0: the player's own list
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
      {{&NameGenerator::rellenarListaMarcas}, {&NameGenerator::rellenarListaMarcas}},      // 7
      {{&NameGenerator::rellenarListaColoresEN}, {&NameGenerator::rellenarListaColores}},  // 8
      {{&NameGenerator::rellenarListaComidaEN}, {&NameGenerator::rellenarListaComida}},    // 9
      {{&NameGenerator::rellenarListaCosasCocinaEN},
       {&NameGenerator::rellenarListaCosasCocina}},  // 10
      {{&NameGenerator::rellenarListaProfesionesEN},
       {&NameGenerator::rellenarListaProfesiones}},  // 11
      {{&NameGenerator::rellenarListaGrupos1, &NameGenerator::rellenarListaGrupos2,
        &NameGenerator::rellenarListaGrupos3},
       {&NameGenerator::rellenarListaGrupos1, &NameGenerator::rellenarListaGrupos2,
        &NameGenerator::rellenarListaGrupos3}},                                    // 12
      {{&NameGenerator::rellenarListaKpop}, {&NameGenerator::rellenarListaKpop}},  // 13
      {{&NameGenerator::rellenarListaFamosos1, &NameGenerator::rellenarListaFamosos2,
        &NameGenerator::rellenarListaFamosos3},
       {&NameGenerator::rellenarListaFamosos1, &NameGenerator::rellenarListaFamosos2,
        &NameGenerator::rellenarListaFamosos3}},                                           // 14
      {{&NameGenerator::rellenarListaSeriesEN}, {&NameGenerator::rellenarListaSeries}},    // 15
      {{&NameGenerator::rellenarListaNBA}, {&NameGenerator::rellenarListaNBA}},            // 16
      {{&NameGenerator::rellenarListaWWE}, {&NameGenerator::rellenarListaWWE}},            // 17
      {{&NameGenerator::rellenarListaStarWars}, {&NameGenerator::rellenarListaStarWars}},  // 18
      {{&NameGenerator::rellenarListaHarry}, {&NameGenerator::rellenarListaHarry}},        // 19
      {{&NameGenerator::rellenarListaPeliculasEN1, &NameGenerator::rellenarListaPeliculasEN3,
        &NameGenerator::rellenarListaPeliculasEN2},
       {&NameGenerator::rellenarListaPeliculas1, &NameGenerator::rellenarListaPeliculas3,
        &NameGenerator::rellenarListaPeliculas2}},                                     // 20
      {{&NameGenerator::rellenarListaDulces}, {&NameGenerator::rellenarListaDulces}},  // 21
      {{&NameGenerator::rellenarListaPeliculasInfantilEN1,
        &NameGenerator::rellenarListaPeliculasInfantilEN2,
        &NameGenerator::rellenarListaPeliculasInfantilEN3},
       {&NameGenerator::rellenarListaPeliculasInfantil1,
        &NameGenerator::rellenarListaPeliculasInfantil2,
        &NameGenerator::rellenarListaPeliculasInfantil3}},  // 22
      {{&NameGenerator::rellenarListaPersonajesEN},
       {&NameGenerator::rellenarListaPersonajes}},  // 23
      {{&NameGenerator::rellenarListaJuegosClasicos1, &NameGenerator::rellenarListaJuegosClasicos2},
       {&NameGenerator::rellenarListaJuegosClasicos1,
        &NameGenerator::rellenarListaJuegosClasicos2}},  // 24
      {{&NameGenerator::rellenarListaSuperheroes1, &NameGenerator::rellenarListaSuperheroes2,
        &NameGenerator::rellenarListaSuperheroes3},
       {&NameGenerator::rellenarListaSuperheroes1, &NameGenerator::rellenarListaSuperheroes2,
        &NameGenerator::rellenarListaSuperheroes3}},                                         // 25
      {{&NameGenerator::rellenarListarPokemon}, {&NameGenerator::rellenarListarPokemon}},    // 26
      {{&NameGenerator::rellenarListaChampions}, {&NameGenerator::rellenarListaChampions}},  // 27
      {{&NameGenerator::rellenarListaJuegos1, &NameGenerator::rellenarListaJuegos2},
       {&NameGenerator::rellenarListaJuegos1, &NameGenerator::rellenarListaJuegos2}},  // 28
      {{&NameGenerator::rellenarListaAnime}, {&NameGenerator::rellenarListaAnime}},    // 29
  }};
  return catalogue;
}

}  // namespace frente
