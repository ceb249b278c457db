Creator "Gephi"
graph
[
  directed 0
  node
  [
    id 10
    label "Москва"
    graphics
    [
      x 100.5
      y -20.5
      z 0.0
      w 10.0
      h 10.0
      fill "#ff0000"
    ]
  ]
  node
  [
    id 20
    label "Тверь"
    graphics
    [
      x 300.0
      y 40.25
    ]
  ]
  edge
  [
    source 20
    target 10
    value 3.0
    weight 170.0
  ]
]
